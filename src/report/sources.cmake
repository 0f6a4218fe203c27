# Files of src/report (the report component): core files to gaji_core, rendering to gaji_ui.
target_sources(gaji_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AmountFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BerkasKeluaran.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectionFormula.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlipIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlipSource.cpp
)
target_sources(gaji_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PdfContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfGlyphText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfType3Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphClusters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KanvasPdf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlipRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrueTypeSubset.cpp
)
