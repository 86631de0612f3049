# The Windows build's libraries beyond the MinGW runtime, from the folder that the toolchain file
# cmake/mingw-w64-x86_64-deps.cmake names (scripts/build-windows-deps builds them there): libcurl
# and libgd with its codecs, static, for the worker programs; Qt as DLLs for the window. The
# headers-only libraries (CLI11, nlohmann-json) are the build machine's.
if(NOT PELMORA_WINDOWS_DEPS OR NOT EXISTS ${PELMORA_WINDOWS_DEPS}/lib/cmake/Qt6/Qt6Config.cmake)
  message(FATAL_ERROR "The Windows libraries are missing: run scripts/build-windows-deps and configure with "
                      "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64-deps.cmake")
endif()

# CLI11 and nlohmann-json are headers only: their own folders of them, without the rest of the
# build machine's headers.
find_path(PELMORA_CLI11_INCLUDE CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${PELMORA_CLI11_INCLUDE}/CLI DESTINATION ${PROJECT_BINARY_DIR}/cli11)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${PROJECT_BINARY_DIR}/cli11)
find_path(PELMORA_NLOHMANN_INCLUDE nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${PELMORA_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${PROJECT_BINARY_DIR}/nlohmann-json)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/nlohmann-json)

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

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)

# Every program goes into the one folder of the installed program: on Windows the workers and
# Qt's DLLs are beside pelmora.exe.
set(CMAKE_INSTALL_BINDIR .)

# Qt's DLLs and the plugins the programs load, each plugin in the folder of its kind: the windows
# platform, the Vista style and the GIF, JPEG and ICO readers, which the packages carry, and the
# offscreen platform of the screenshot tool and the window tests. Qt looks for plugins in the
# program's own folder, so the build's bin/ runs as the installed folder does.
set(PELMORA_QT_DLLS Qt6::Core Qt6::Gui Qt6::Widgets)
set(PELMORA_QT_PLUGINS Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin Qt6::QGifPlugin
    Qt6::QJpegPlugin Qt6::QICOPlugin)

# The file of an imported Qt target, and the name of its folder (a plugin's kind).
function(pelmora_qt_file target file_variable folder_variable)
  get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
  list(GET configurations 0 configuration)
  get_target_property(file ${target} IMPORTED_LOCATION_${configuration})
  get_filename_component(folder ${file} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  set(${file_variable} ${file} PARENT_SCOPE)
  set(${folder_variable} ${folder} PARENT_SCOPE)
endfunction()

set(copies "")
foreach(library IN LISTS PELMORA_QT_DLLS ITEMS Qt6::Test)
  pelmora_qt_file(${library} file folder)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()
foreach(plugin IN LISTS PELMORA_QT_PLUGINS ITEMS Qt6::QOffscreenIntegrationPlugin)
  pelmora_qt_file(${plugin} file folder)
  list(APPEND copies
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder})
endforeach()
add_custom_target(pelmora_qt_runtime ALL ${copies} COMMENT "Qt's DLLs and plugins beside the programs" VERBATIM)
