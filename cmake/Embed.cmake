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
