target_sources(gaji_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HakAkses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sandi.cpp
)
target_sources(gaji_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DaftarJendelaAkses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GerbangSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGantiLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLogin.cpp
)
