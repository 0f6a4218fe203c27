target_sources(gaji_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DaftarJendelaRegister.cpp
)
