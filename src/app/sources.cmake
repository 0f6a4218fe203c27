target_sources(gaji_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Acak.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Jam.cpp
)
target_sources(gaji_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CaptionMarquee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaftarJendela.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaftarJendelaApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Aplikasi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MDIFrmMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAbout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gambar.qrc
)
find_package(X11 QUIET)
if(X11_FOUND AND X11_Xkb_FOUND)
  target_link_libraries(gaji_ui PRIVATE X11::X11)
endif()
