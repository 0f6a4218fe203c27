# The payroll arithmetic (no widgets), the payroll-entry window and the payroll
# lookup and deletion window.
target_sources(gaji_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Angka.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AturanGaji.cpp
)
target_sources(gaji_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BlokPencarian.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaftarJendelaTransaksi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmTransaksi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmUpdateTransaksi.cpp
)
