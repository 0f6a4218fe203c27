target_sources(gaji_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DaftarJendelaRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegisterForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmDataPeg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmDataPegUbah.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmDtWilayah.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmJabatan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmTunjangan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmUnitKerja.cpp
)
