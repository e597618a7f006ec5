# Fills a desktop entry's or metainfo's template with the MIME types that Qt's readers take:
# @MIME_TYPES@ as a MimeType value, @MEDIATYPES@ as AppStream <mediatype> lines.
#
#   cmake -DTOOL=image_mime_types -DIN=TEMPLATE -DOUT=FILE -P fill_types.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TOOL}
                OUTPUT_VARIABLE MIME_TYPES OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TOOL} --appstream
                OUTPUT_VARIABLE MEDIATYPES OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${MEDIATYPES}" MEDIATYPES)
if(NOT MIME_TYPES MATCHES "image/bmp;")
  message(FATAL_ERROR "Qt's image readers list no BMP: ${MIME_TYPES}")
endif()
configure_file(${IN} ${OUT} @ONLY)
