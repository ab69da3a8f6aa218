# Writes the bytes of IN as a C++ array named SYMBOL into the header OUT.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#pragma once\n#include <cstddef>\n#include <cstdint>\n"
  "inline constexpr std::uint8_t ${SYMBOL}[] = {\n${bytes}0x00};\n"
  "inline constexpr std::size_t ${SYMBOL}_size = ${size};\n")
