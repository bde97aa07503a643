# `cmake --install` lays out a portable program directory: the client, the
# reference service, and a desktop entry that starts the client from there.
include(GNUInstallDirs)
install(TARGETS cloudclient refservice RUNTIME DESTINATION .)
# The entry names the directory given at install time (`--prefix`), so it is written then.
install(CODE "configure_file(\"${CMAKE_SOURCE_DIR}/resources/cloudclient.desktop.in\"
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/cloudclient.desktop\" @ONLY)")
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/cloudclient-256.png
  DESTINATION share/icons/hicolor/256x256/apps RENAME cloudclient.png)
include(cmake/Package.cmake)
