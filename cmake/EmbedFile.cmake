# Writes a C++ source holding the bytes of INPUT.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name [-DRESOURCE=NAME] -P EmbedFile.cmake
# With RESOURCE the bytes are registered under that resource name; without it
# they are reachable as `extern const std::uint8_t SYMBOL[]` and `SYMBOL_size`.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Break the array into lines of 32 bytes.
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
if(RESOURCE)
  set(body "#include \"toolkit/graphics/Resources.h\"\n\nnamespace {\nconst std::uint8_t kData[] = {\n${bytes}};\nconst ResourceRegistration kRegistration(\"${RESOURCE}\", kData, ${size});\n}  // namespace\n")
else()
  set(body "#include <cstddef>\n#include <cstdint>\n\nextern const std::uint8_t ${SYMBOL}[] = {\n${bytes}};\nextern const std::size_t ${SYMBOL}_size = ${size};\n")
endif()
# The file's name alone: a source that names no folder compiles the same in
# every clone, so the compiler cache serves them all.
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated from ${name}; do not edit.\n${body}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
