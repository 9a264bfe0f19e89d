# embed_file(<target> <input> RESOURCE <name> | SYMBOL <symbol>)
# Compiles the bytes of <input> into <target>, regenerated when it changes.
function(embed_file target input)
  cmake_parse_arguments(ARG "" "RESOURCE;SYMBOL" "" ${ARGN})
  get_filename_component(stem "${input}" NAME)
  string(MAKE_C_IDENTIFIER "${stem}" stem)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${stem}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output}
            -DRESOURCE=${ARG_RESOURCE} -DSYMBOL=${ARG_SYMBOL}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS "${input}" ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${stem}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()

# embed_picture(<target> <input> RESOURCE <name>)
# Converts the picture in <input> at build time into a source of <target>
# holding its pixels as read-only data, registered under <name> as a picture
# (FindPicture in toolkit/graphics/Resources.h), so that the program reads no
# file format: a 24-bit .bmp becomes a TBitmap's 0x00RRGGBB pixels (packed as
# runs of its colours where KUNO_PACKED_PICTURES is on), with its runs without
# the key colour; an .ico or .png an icon size's 0xAARRGGBB pixels. convert_picture (toolkit/embed)
# decodes them with the toolkit's own readers.
function(embed_picture target input)
  cmake_parse_arguments(ARG "" "RESOURCE" "" ${ARGN})
  get_filename_component(stem "${input}" NAME)
  string(MAKE_C_IDENTIFIER "${stem}" stem)
  get_filename_component(format "${input}" LAST_EXT)
  string(TOLOWER "${format}" format)
  string(SUBSTRING "${format}" 1 -1 format)
  if(format STREQUAL "bmp" AND KUNO_PACKED_PICTURES)
    set(format packed-bmp)
  endif()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/pictures/${stem}.cpp")
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/pictures")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND convert_picture ${format} "${input}" ${ARG_RESOURCE} "${output}"
    DEPENDS "${input}" convert_picture
    COMMENT "Converting ${stem}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
