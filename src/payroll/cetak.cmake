# Salary printing: the window frmLapGaji and its data control.
target_sources(gaji_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TableCursor.cpp
)
target_sources(gaji_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DaftarJendelaCetak.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLapGaji.cpp
)
