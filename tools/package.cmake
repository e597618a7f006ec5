# The Debian package of both programs, made by CPack from the install rules: the stripped
# programs, the background, the desktop entries, icons, metainfo and manual pages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME discblend-pixpeek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "discblend and pixpeek developers <maintainers@discblend.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "disc compositor and pixel inspector for BMP, PNG, JPEG and other pictures")
set(CPACK_PACKAGE_DESCRIPTION "discblend blends the disc of a picture (a filled circle on the \
yellow key colour) over a background picture with an anti-aliased coverage mask and writes the \
result to mid.bmp. pixpeek shows a picture pixel for pixel with the colour under the cursor.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The shared libraries the programs link come from dpkg-shlibdeps (Qt's X11 and offscreen
# platform plugins come with its GUI library). What it cannot see, recommended: the Chinese texts
# of Qt's own dialogs and a font that has Chinese characters.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk")
# The readers of PNG, BMP and PPM are Qt's own and those of JPEG, GIF and icons come with its GUI
# library; this adds TIFF, WebP and other formats.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-image-formats-plugins")
include(CPack)
