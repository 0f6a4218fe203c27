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

# Qt has no Indonesian for its own dialogs (saving, printing, the buttons of
# every box): the program ships it, compiled into the UI library.
find_program(GAJI_LRELEASE NAMES lrelease lrelease-qt6
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin)
if(NOT GAJI_LRELEASE)
  message(FATAL_ERROR "lrelease (Debian: qt6-l10n-tools) is needed: scripts/pasang.sh installs it")
endif()
set(GAJI_QT_ID_QM ${CMAKE_CURRENT_BINARY_DIR}/terjemahan/qt_id.qm)
add_custom_command(OUTPUT ${GAJI_QT_ID_QM}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/terjemahan
  COMMAND ${GAJI_LRELEASE} -silent ${CMAKE_CURRENT_LIST_DIR}/terjemahan/qt_id.ts -qm ${GAJI_QT_ID_QM}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/terjemahan/qt_id.ts
  VERBATIM)
qt_add_resources(gaji_ui terjemahan PREFIX /terjemahan BASE ${CMAKE_CURRENT_BINARY_DIR}/terjemahan FILES ${GAJI_QT_ID_QM})
