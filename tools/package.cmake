# The Debian package of both programs, made by CPack from the install rules: the stripped
# programs, the background, the desktop entries, icons, metainfo and manual pages, and the
# package's copyright file and changelog.
set(PACKAGE_NAME discblend-pixpeek)
set(PACKAGE_RELEASE 1)
set(PACKAGE_VERSION ${PROJECT_VERSION}-${PACKAGE_RELEASE})

# The changelog, compressed as Debian keeps it (gzip -9n: the same bytes on every build).
set(changelog ${CMAKE_BINARY_DIR}/package/changelog.Debian)
configure_file(${PROJECT_SOURCE_DIR}/res/package/changelog.Debian.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND gzip -9nc ${changelog} > ${changelog}.gz
  DEPENDS ${changelog})
add_custom_target(package_changelog ALL DEPENDS ${changelog}.gz)
include(GNUInstallDirs)
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/${PACKAGE_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/res/package/copyright ${changelog}.gz DESTINATION ${package_doc})
install(FILES ${PROJECT_SOURCE_DIR}/res/package/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PACKAGE_RELEASE})
set(CPACK_PACKAGE_CONTACT "discblend and pixpeek developers <maintainers@discblend.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "disc compositor and pixel inspector for BMP, PNG, JPEG and other pictures")
# One line of the package's long description per line here.
set(CPACK_PACKAGE_DESCRIPTION "\
discblend blends the disc of a picture (a filled circle on the yellow key
colour) over a background picture with an anti-aliased coverage mask and
writes the result to mid.bmp. pixpeek shows a picture pixel for pixel with
the colour under the cursor.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The shared libraries the programs link come from dpkg-shlibdeps (Qt's X11 and offscreen
# platform plugins come with its GUI library), after what it cannot see: a font with Chinese
# characters, without which every menu and the status bar show empty boxes, and Qt's own
# translations, so that Qt's dialogs speak Chinese where the programs do (their English texts are
# built into them). Recommended: Qt's readers of TIFF, WebP and other formats (the readers
# of PNG, BMP and PPM are Qt's own; those of JPEG, GIF and icons come with its GUI library).
# Suggested: the readers of SVG and PDF.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6svg6, qt6-image-formats-plugin-pdf")
include(CPack)
