// ASCII letter case: the one fold every comparison "without regard to case" uses (registry names, string
// lists, paths), a character, a text, a word or sixteen characters at a time. Bytes other than a..z and A..Z
// are never changed, so UTF-8 text folds as its ASCII letters do and stays well formed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/Chars16.h"

namespace platform {

constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// s folded into out, which has room for s.size() characters.
inline void UpperAsciiInto(std::string_view s, char* out) {
  for (size_t i = 0; i < s.size(); ++i) out[i] = UpperAscii(s[i]);
}
inline void LowerAsciiInto(std::string_view s, char* out) {
  for (size_t i = 0; i < s.size(); ++i) out[i] = LowerAscii(s[i]);
}

// Ordering and equality of the upper-cased texts, byte values compared unsigned; a text before every longer
// one it begins.
inline int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(UpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(UpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// The two prefix tests. HasPrefix compares bytes, and the empty text is a prefix of every text; HasMarkPrefix
// is for prefixes that mark a kind of text (a data type's "hex:"), where an empty mark marks nothing.
constexpr bool HasPrefix(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}
constexpr bool HasMarkPrefix(std::string_view s, std::string_view mark) { return !mark.empty() && HasPrefix(s, mark); }
inline bool HasPrefixIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualIgnoringCase(s.substr(0, prefix.size()), prefix);
}

// Eight bytes at once with a..z turned into A..Z: the low seven bits of each byte are moved so that the high
// bit says "at least 'a'" and "above 'z'", and a byte that had its own high bit set is left out.
constexpr uint64_t UpperAsciiWord(uint64_t w) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull, kBytes = 0x0101010101010101ull;
  const uint64_t low = w & kLow7;
  const uint64_t atLeastA = low + (0x80 - 'a') * kBytes;
  const uint64_t aboveZ = low + (0x80 - 'z' - 1) * kBytes;
  const uint64_t lower = atLeastA & ~aboveZ & ~w & kHigh;
  return w ^ (lower >> 2);
}

// Sixteen characters at once; as signed bytes, those of 0x80 and over fall below 'a' and stay.
inline TChars16 UpperAscii16(TChars16 v) {
  const TSignedChars16 s = reinterpret_cast<const TSignedChars16&>(v);
  const TSignedChars16 upper = s - (((s >= 'a') & (s <= 'z')) & 0x20);
  return reinterpret_cast<const TChars16&>(upper);
}

}  // namespace platform
