target_sources(gaji_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DbError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Koneksi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Lokasi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelKueri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Perintah.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Recordset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SistemBerkas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tanggal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitikPeriksa.cpp
)
