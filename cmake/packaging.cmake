# Installing and the Debian package. The programs' own install rules are beside their targets
# (app/, cli/): pelmora and pelmora-cli in bin/, the workers in libexec/pelmora/. Here: the
# desktop entry, the icons, the AppStream metainfo, the manual pages and the package's documents,
# then `cpack -G DEB` in the build folder makes pelmora_<version>_<arch>.deb.
include(GNUInstallDirs)

# The desktop's name of the program: its desktop entry, icon and AppStream component.
set(PELMORA_APP_ID example.pelmora.Pelmora)
set(PELMORA_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/pelmora)
set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_build ${PROJECT_BINARY_DIR}/packaging)

install(FILES ${packaging_source}/${PELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_source}/${PELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/pelmora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PELMORA_APP_ID}.png)
endforeach()

# The manual pages and the changelog go compressed as Debian wants them: gzip at its best,
# without a name or a time in the header, so the same text gives the same bytes.
set(compressed_files "")
foreach(name pelmora.1 pelmora-cli.1 changelog)
  add_custom_command(
    OUTPUT ${packaging_build}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${packaging_source}/${name} ${packaging_build}/${name}
    COMMAND gzip -9nf ${packaging_build}/${name}
    DEPENDS ${packaging_source}/${name}
    VERBATIM)
  list(APPEND compressed_files ${packaging_build}/${name}.gz)
endforeach()
add_custom_target(pelmora_packaging_files ALL DEPENDS ${compressed_files})
install(FILES ${packaging_build}/pelmora.1.gz ${packaging_build}/pelmora-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_source}/copyright ${packaging_build}/changelog.gz DESTINATION ${PELMORA_DOC_DIR})
install(FILES ${packaging_source}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME pelmora)

# The Debian package. Its library dependencies are read from the programs by dpkg-shlibdeps;
# the font the window sets by name is loaded by no library, so it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(WARNING "CMAKE_INSTALL_PREFIX is ${CMAKE_INSTALL_PREFIX}, the package's is ${CPACK_PACKAGING_INSTALL_PREFIX}: "
                  "the packaged program, when it cannot read its own path, looks for its workers under the former")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pelmora developers <packages@pelmora.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.pelmora.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-zenhei)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writes the HTML of image carousels for Taobao and Tmall shops")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Pelmora is a desktop program for owners of Taobao and Tmall shops. It
writes the HTML of a full-screen image carousel that the shop owner pastes
into a custom module of the shop editor: three styles (a row of handles,
left and right arrows, a bar of thumbnails) and five transition effects.
The window checks the addresses as they are typed and shows live previews
of the entered pictures. A second generator writes the CSS rule that fixes
a background picture behind the whole shop page.

pelmora-cli offers the same generators on the command line.]])
include(CPack)
