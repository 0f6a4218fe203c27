target_sources(gaji_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CapsLockX11.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gaya.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridPencarian.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IsianTerbatas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyIndicators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KotakTanggal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PapanKetik.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SatuBaris.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Twips.cpp
)
