# The Debian package. `cpack` (scripts/package.sh) packs the component "deb" of this
# tree: the client as /usr/bin/cloudclient, the reference service as
# /usr/bin/cloudclient-refservice, the desktop entry, the icons, the AppStream
# metadata, manual pages and the Debian documents. The component is left out of a
# plain `cmake --install`, which still lays out the portable directory.
set(CLOUD_VENDOR "Cloud Client Team" CACHE STRING "Who makes the package")
set(CLOUD_MAINTAINER "Cloud Client Team <packages@cloudclient.example.com>" CACHE STRING
  "The package's maintainer: name <address>")
set(CLOUD_HOMEPAGE "https://cloudclient.example.com" CACHE STRING "The program's web site")
set(CLOUD_APPSTREAM_ID "com.example.cloudclient" CACHE STRING
  "AppStream component id (reverse domain name of the homepage)")
set(CLOUD_SCREENSHOT_URL "${CLOUD_HOMEPAGE}/screenshots" CACHE STRING
  "Where the pictures of docs/screenshots are published")

# SOURCE_DATE_EPOCH, when set, gives the dates: the same sources, the same package.
string(TIMESTAMP CLOUD_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP CLOUD_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(linux ${CMAKE_SOURCE_DIR}/resources/linux)
set(staged ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${staged})
configure_file(${linux}/cloudclient.metainfo.xml.in
  ${staged}/${CLOUD_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${linux}/copyright.in ${staged}/copyright @ONLY)
configure_file(${linux}/changelog.in ${staged}/changelog @ONLY)
# Debian wants the changelog and the manual pages compressed, without a time stamp.
foreach(doc changelog cloudclient.1 cloudclient-refservice.1)
  set(source ${staged}/${doc})
  if(NOT EXISTS ${source})
    set(source ${linux}/${doc})
  endif()
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${staged}/${doc}.gz
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(deb COMPONENT deb EXCLUDE_FROM_ALL)
install(TARGETS cloudclient RUNTIME DESTINATION bin ${deb})
install(PROGRAMS $<TARGET_FILE:refservice> DESTINATION bin RENAME cloudclient-refservice ${deb})
# As dh_strip does: no symbols, no comment or note sections.
install(CODE "
  foreach(program cloudclient cloudclient-refservice)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
      --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${program}\"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()" ${deb})
install(FILES ${linux}/cloudclient.desktop DESTINATION share/applications ${deb})
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/cloudclient-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME cloudclient.png ${deb})
endforeach()
install(FILES ${linux}/cloudclient.svg DESTINATION share/icons/hicolor/scalable/apps ${deb})
install(FILES ${staged}/${CLOUD_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo ${deb})
install(FILES ${staged}/cloudclient.1.gz ${staged}/cloudclient-refservice.1.gz
  DESTINATION share/man/man1 ${deb})
install(FILES ${staged}/copyright DESTINATION share/doc/cloudclient ${deb})
install(FILES ${staged}/changelog.gz DESTINATION share/doc/cloudclient ${deb})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cloudclient)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${CLOUD_VENDOR})
set(CPACK_PACKAGE_CONTACT ${CLOUD_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL deb)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME cloudclient)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CLOUD_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CLOUD_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries (dpkg-shlibdeps); the programs the client starts
# are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "freerdp2-x11, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client of a cloud-server rental service")
# The summary above is the synopsis; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sign in (or register with a mobile number and an SMS code), see the servers
you rent, connect to them by remote desktop, restart, reinstall and
re-password them, buy and renew servers, and look after the balance, money
records, prepaid cards and real-name verification.
.
The package also carries cloudclient-refservice, an offline reference
service with demo accounts for trying the client without a network.")
include(CPack)

# The client answers --version and --help before it needs a display (no DISPLAY, no
# WAYLAND_DISPLAY, no offscreen platform), and ends with 0.
set(check [=[out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" "$2") && printf '%s\n' "$out" | grep -qx "$3"]=])
add_test(NAME cloudclient_version_without_display
  COMMAND sh -c "${check}" sh $<TARGET_FILE:cloudclient> --version "cloudclient ${PROJECT_VERSION}")
add_test(NAME cloudclient_help_without_display
  COMMAND sh -c "${check}" sh $<TARGET_FILE:cloudclient> --help "Usage: cloudclient .*")
