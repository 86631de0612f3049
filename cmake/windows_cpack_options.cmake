# Read by cpack once for each package it makes.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
# strip writes the time into each program's header: the time of the sources instead, so that the
# installer and the zip hold the same bytes, and so does every package of the same sources.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PELMORA_SOURCE_DATE}")
endif()
