// UTF-16 and Latin-1 made UTF-8: the one conversion the wide text routines and the hive reader and editor use.
// NUL is a character like any other and is kept; a caller that stops at the first NUL cuts the result.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// What stopped a conversion that does not replace ill-formed UTF-16.
enum class TUtf16Fault : uint8_t {
  kNone,
  kLoneSurrogate,  // a low surrogate first, or a high one followed by no low one
  kCutPair,        // a high surrogate as the last unit
};

// Writes the code point as UTF-8 at out (one to four bytes) and returns the end.
inline char* PutUtf8(char* out, uint32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The count UTF-16 units unit(0) ... unit(count - 1) written as UTF-8 at out, which has room for three bytes a
// unit (a pair takes four for its two). With replace, a surrogate that is not part of a pair becomes U+FFFD;
// without, the conversion stops there and says why, out then pointing past what was written. The units come
// through a function so that char16_t text and a hive's little-endian bytes share this one loop.
template <class TUnitAt>
TUtf16Fault PutUtf16AsUtf8(TUnitAt unit, size_t count, char*& out, bool replace) {
  char* o = out;
  TUtf16Fault fault = TUtf16Fault::kNone;
  for (size_t i = 0; i < count; ++i) {
    uint32_t c = unit(i);
    if (c >= 0xD800 && c < 0xE000) {
      const bool high = c < 0xDC00;
      const uint32_t low = high && i + 1 < count ? unit(i + 1) : 0;
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      } else if (replace) {
        c = 0xFFFD;
      } else {
        fault = high && i + 1 >= count ? TUtf16Fault::kCutPair : TUtf16Fault::kLoneSurrogate;
        break;
      }
    }
    o = PutUtf8(o, c);
  }
  out = o;
  return fault;
}

// Latin-1 bytes as UTF-8 at out, which has room for two bytes each; returns the end.
inline char* PutLatin1AsUtf8(const uint8_t* bytes, size_t count, char* out) {
  for (size_t i = 0; i < count; ++i) out = PutUtf8(out, bytes[i]);
  return out;
}

}  // namespace platform
