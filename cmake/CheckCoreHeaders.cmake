# Fails when a core source includes a Qt header, or a Windows header outside the
# Windows back end of src/platform. Run as a test and at every configure.
if(NOT SOURCE_DIR)
  set(SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()
set(windows_headers "windows|winsock2|ws2tcpip|wincrypt|dpapi|iphlpapi|winioctl|shlobj|shellapi|objbase|io|direct|process")
file(GLOB_RECURSE core_files
  "${SOURCE_DIR}/src/data/*" "${SOURCE_DIR}/src/net/*" "${SOURCE_DIR}/src/api/*"
  "${SOURCE_DIR}/src/app/*" "${SOURCE_DIR}/src/platform/*")
# The process entry lives in src/app but belongs to the client program, not the core.
list(FILTER core_files EXCLUDE REGEX "/src/app/main\\.cpp$")
set(faults)
foreach(file IN LISTS core_files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
    string(TOLOWER "${header}" lower)
    if(header MATCHES "^Q[A-Za-z]*(/|$)" OR header MATCHES "^Qt")
      list(APPEND faults "${file}: Qt header <${header}>")
    elseif(lower MATCHES "^(${windows_headers})\\.h$" AND NOT file MATCHES "/src/platform/windows/")
      list(APPEND faults "${file}: Windows header <${header}>")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "The core breaks its header rules:\n${text}")
endif()
