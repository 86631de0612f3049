# The Windows packages: `cpack` in the Windows build folder makes the per-user installer
# pelmora-<version>-win64-setup.exe (NSIS, packaging/windows/NSIS.template.in) and the portable
# pelmora-<version>-win64.zip, both from the same install tree. The programs' own install rules
# are beside their targets and put them into the one folder (CMAKE_INSTALL_BINDIR is "." here);
# both packages hold pelmora.exe, its workers, Qt's DLLs and plugins, pelmora-cli.exe and the
# licences text.
set(windows_packaging_source ${PROJECT_SOURCE_DIR}/packaging/windows)
set(windows_packaging_build ${PROJECT_BINARY_DIR}/packaging)

# The program's icon as Windows wants it, made from the desktop icons: the sizes below 64 as
# bitmaps, the larger as PNG entries (Windows reads those since Vista).
find_program(PELMORA_ICOTOOL icotool REQUIRED) # Debian's icoutils
set(icon_pngs "")
set(icon_arguments "")
foreach(size 16 32 48 64 128 256)
  set(png ${PROJECT_SOURCE_DIR}/assets/icons/pelmora-${size}.png)
  list(APPEND icon_pngs ${png})
  if(size LESS 64)
    list(APPEND icon_arguments ${png})
  else()
    list(APPEND icon_arguments --raw=${png})
  endif()
endforeach()
set(PELMORA_WINDOWS_ICON ${windows_packaging_build}/pelmora.ico)
add_custom_command(
  OUTPUT ${PELMORA_WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_packaging_build}
  COMMAND ${PELMORA_ICOTOOL} --create --output=${PELMORA_WINDOWS_ICON} ${icon_arguments}
  DEPENDS ${icon_pngs}
  COMMENT "Making the program's Windows icon"
  VERBATIM)
add_custom_target(pelmora_windows_icon ALL DEPENDS ${PELMORA_WINDOWS_ICON})

# pelmora.exe carries the icon, its version information and its manifest.
set(rc ${windows_packaging_source}/pelmora.rc)
target_sources(pelmora PRIVATE ${rc})
set_property(SOURCE ${rc} TARGET_DIRECTORY pelmora APPEND PROPERTY INCLUDE_DIRECTORIES
             ${windows_packaging_build} ${windows_packaging_source})
set_property(SOURCE ${rc} TARGET_DIRECTORY pelmora APPEND PROPERTY COMPILE_DEFINITIONS
             PELMORA_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} PELMORA_VERSION_MINOR=${PROJECT_VERSION_MINOR})
set_property(SOURCE ${rc} TARGET_DIRECTORY pelmora APPEND PROPERTY OBJECT_DEPENDS
             ${PELMORA_WINDOWS_ICON} ${windows_packaging_source}/pelmora.manifest)
add_dependencies(pelmora pelmora_windows_icon)
add_dependencies(pelmora pelmora_qt_runtime)
add_dependencies(pelmora-screenshot pelmora_qt_runtime)

# Qt as DLLs beside pelmora.exe, its plugins in their folders: a user may put another build of
# Qt 6 in their place (docs/windows.md says how).
foreach(library IN LISTS PELMORA_QT_DLLS)
  pelmora_qt_file(${library} file folder)
  install(FILES ${file} DESTINATION .)
endforeach()
foreach(plugin IN LISTS PELMORA_QT_PLUGINS)
  pelmora_qt_file(${plugin} file folder)
  install(FILES ${file} DESTINATION ${folder})
endforeach()

# The licences of the program and of every library it carries (assets/licences).
install(FILES ${PELMORA_LICENCES_TEXT} DESTINATION .)

# What the installer writes into the user's profile: the Start-menu shortcut, the entry of
# Apps & features (under HKCU, so no administrator is asked) and the install folder's name under
# %LOCALAPPDATA%\Programs. The CPACK_PELMORA_* values are read by the NSIS template only.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "The Pelmora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME pelmora-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Pelmora)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Pelmora)
set(CPACK_NSIS_DISPLAY_NAME "Pelmora网店装修软件")
set(CPACK_NSIS_URL_INFO_ABOUT https://www.pelmora.example/)
set(CPACK_NSIS_MUI_ICON ${PELMORA_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${PELMORA_WINDOWS_ICON})
set(CPACK_PELMORA_SHORTCUT_NAME "淘宝全屏轮播")
set(CPACK_PELMORA_VERSION_FOUR ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
# makensis reads the script as UTF-8 whatever the build machine's locale.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "INPUTCHARSET UTF8") # cpack puts the dash in front
set(CPACK_STRIP_FILES ON)
# The time of the sources: the last commit's, or the configure's outside a git checkout.
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                OUTPUT_VARIABLE CPACK_PELMORA_SOURCE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT CPACK_PELMORA_SOURCE_DATE MATCHES "^[0-9]+$")
  string(TIMESTAMP CPACK_PELMORA_SOURCE_DATE "%s" UTC)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/windows_cpack_options.cmake)
list(PREPEND CMAKE_MODULE_PATH ${windows_packaging_source}) # our NSIS.template.in
include(CPack)
