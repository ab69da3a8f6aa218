// Hex digits: the one table every writer of hex text reads. A byte's two digits come from one look-up of a
// 256-entry table (as fmt's digits2 does for decimal pairs), not from two shifts and masks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

enum class THexCase : uint8_t { kLower, kUpper };

namespace hex_detail {
// Each byte's two digits and a comma, four bytes a piece: a writer of comma-separated bytes copies one
// four-byte word per byte and lets the next piece overwrite the fourth.
using TPieces = std::array<std::array<char, 4>, 256>;
constexpr TPieces MakePieces(const char* digits) {
  TPieces t{};
  for (size_t b = 0; b < 256; ++b) t[b] = {digits[b >> 4], digits[b & 0x0F], ',', 0};
  return t;
}
inline constexpr TPieces kLowerPieces = MakePieces("0123456789abcdef");
inline constexpr TPieces kUpperPieces = MakePieces("0123456789ABCDEF");
}  // namespace hex_detail

// The byte's two digits followed by a comma (and a fourth byte that means nothing), four readable bytes.
constexpr const char* HexPiece(uint8_t b, THexCase c) {
  return (c == THexCase::kUpper ? hex_detail::kUpperPieces : hex_detail::kLowerPieces)[b].data();
}

// The digit of a value from 0 to 15.
constexpr char HexDigit(unsigned nibble, THexCase c) { return HexPiece(static_cast<uint8_t>(nibble), c)[1]; }

// Writes the byte's two digits at out and returns the end.
inline char* PutHexByte(char* out, uint8_t b, THexCase c) {
  std::memcpy(out, HexPiece(b, c), 2);
  return out + 2;
}

// Writes the 32-bit number as eight digits, the most significant first, and returns the end.
inline char* PutHex32(char* out, uint32_t v, THexCase c) {
  for (int shift = 24; shift >= 0; shift -= 8) out = PutHexByte(out, static_cast<uint8_t>(v >> shift), c);
  return out;
}

// Every byte as its two digits, in order.
inline std::string HexText(std::string_view bytes, THexCase c) {
  std::string out(2 * bytes.size(), '\0');
  char* p = out.data();
  for (const char b : bytes) p = PutHexByte(p, static_cast<uint8_t>(b), c);
  return out;
}

}  // namespace platform
