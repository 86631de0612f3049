# 64-bit Windows as cmake/mingw-w64-x86_64.cmake builds it, plus the libraries that
# scripts/build-windows-deps installs: Qt's qtbase as DLLs, libcurl, libgd and its codec libraries
# static.
# They are taken from build-windows/deps of this tree, or from the folder named by the
# environment variable PELMORA_WINDOWS_DEPS.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64-deps.cmake
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

# The folder is kept in the cache: a later configure that the build itself starts (a changed
# CMakeLists.txt, cpack's install step) runs without the variable and must find the same one.
if(DEFINED ENV{PELMORA_WINDOWS_DEPS})
  set(PELMORA_WINDOWS_DEPS $ENV{PELMORA_WINDOWS_DEPS} CACHE PATH "The Windows libraries" FORCE)
elseif(NOT DEFINED CACHE{PELMORA_WINDOWS_DEPS})
  get_filename_component(deps_folder ${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps ABSOLUTE)
  set(PELMORA_WINDOWS_DEPS ${deps_folder} CACHE PATH "The Windows libraries")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PELMORA_WINDOWS_DEPS})

# Qt's tools (moc, rcc, uic) are the build machine's own, of the same version as the target's Qt.
if(NOT DEFINED QT_HOST_PATH)
  set(QT_HOST_PATH /usr)
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()

# pkg-config reads the libraries' own files (gdlib, libpng, libjpeg, libtiff-4, libwebp, zlib,
# libcurl), never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${PELMORA_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
