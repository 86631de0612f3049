# The Windows build's libraries beyond the MinGW runtime, when the toolchain file
# cmake/mingw-w64-x86_64-deps.cmake names a folder that holds them (scripts/build-windows-deps):
# libcurl and libgd with its codecs for the worker programs, Qt for the window. Without them the
# build is the portable part alone, as with cmake/mingw-w64-x86_64.cmake.
#   PELMORA_WINDOWS_WORKERS  libcurl and libgd found: pelmora_gd and CURL::libcurl exist
#   Qt6::Widgets             Qt found as well
set(PELMORA_WINDOWS_WORKERS OFF)
if(NOT PELMORA_WINDOWS_DEPS OR NOT EXISTS ${PELMORA_WINDOWS_DEPS}/lib/pkgconfig/gdlib.pc)
  return()
endif()

find_package(CURL REQUIRED CONFIG)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GD REQUIRED gdlib)
find_library(GD_STATIC_LIBRARY libgd.a REQUIRED)
# The codec libraries in the order a static link needs: libtiff before libjpeg and zlib.
pkg_check_modules(GD_CODECS REQUIRED IMPORTED_TARGET libtiff-4 libwebp libpng libjpeg zlib)
add_library(pelmora_gd INTERFACE)
target_include_directories(pelmora_gd INTERFACE ${GD_INCLUDE_DIRS})
target_compile_options(pelmora_gd INTERFACE ${GD_CFLAGS_OTHER})
target_link_libraries(pelmora_gd INTERFACE ${GD_STATIC_LIBRARY} PkgConfig::GD_CODECS)
set(PELMORA_WINDOWS_WORKERS ON)

# Qt is the last library the script builds: until its package is installed, the workers alone.
if(EXISTS ${PELMORA_WINDOWS_DEPS}/lib/cmake/Qt6/Qt6Config.cmake)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
endif()
