# Payroll entry and arithmetic, and salary printing, keep their files apart.
include(${CMAKE_CURRENT_LIST_DIR}/transaksi.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/cetak.cmake)
