# Fills a desktop entry's or metainfo's template with the MIME types of the pictures the program
# opens: those that Qt's readers take on the building machine and those of the readers in the
# package the programs recommend (PLUGIN_TYPES, one a line: TIFF, WebP and others), whether that
# package is installed here or not. @MIME_TYPES@ becomes a MimeType value, @MEDIATYPES@ AppStream
# <mediatype> lines.
#
#   cmake -DTOOL=image_mime_types -DPLUGIN_TYPES=FILE -DIN=TEMPLATE -DOUT=FILE -P fill_types.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TOOL}
                OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE ";" "\n" found "${found}")
file(STRINGS ${PLUGIN_TYPES} plugin_types)
string(REPLACE "\n" ";" types "${found}")
list(APPEND types ${plugin_types})
list(FILTER types INCLUDE REGEX "^[a-z]+/[a-zA-Z0-9.+-]+$")
list(REMOVE_DUPLICATES types)
list(SORT types)
if(NOT "image/bmp" IN_LIST types)
  message(FATAL_ERROR "Qt's image readers list no BMP: ${found}")
endif()
set(MIME_TYPES "")
set(MEDIATYPES "")
foreach(type ${types})
  string(APPEND MIME_TYPES "${type};")
  if(MEDIATYPES)
    string(APPEND MEDIATYPES "\n    ")
  endif()
  string(APPEND MEDIATYPES "<mediatype>${type}</mediatype>")
endforeach()
configure_file(${IN} ${OUT} @ONLY)
