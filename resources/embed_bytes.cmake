# Writes OUTPUT, a C++ source defining CarriedLensTableBytes() over the bytes of INPUT.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated from lens_table.bin at build time.\n"
"#include \"resources/carried_table.h\"\n\n"
"namespace {\nconst std::uint8_t kBytes[${byte_count}] = {\n${bytes}\n};\n}\n\n"
"std::span<const std::uint8_t, ${byte_count}> CarriedLensTableBytes() { return kBytes; }\n")
