// Converting, ordering and hashing hive names.
#include "inputs/hives/HiveNames.h"

#include <algorithm>

namespace platform {

namespace {

void PutUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool HiveNameText(const uint8_t* name, size_t length, bool compressed, std::string& out) {
  out.clear();
  if (compressed) {
    for (size_t i = 0; i < length; ++i) PutUtf8(out, name[i]);
    return true;
  }
  if (length % 2 != 0) return false;
  for (size_t i = 0; i < length; i += 2) {
    uint32_t c = name[i] | (static_cast<uint32_t>(name[i + 1]) << 8);
    if (c >= 0xDC00 && c < 0xE000) return false;
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 3 >= length) return false;
      const uint32_t low = name[i + 2] | (static_cast<uint32_t>(name[i + 3]) << 8);
      if (low < 0xDC00 || low >= 0xE000) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    PutUtf8(out, c);
  }
  return true;
}

std::u16string HiveNameUnits(const uint8_t* name, size_t length, bool compressed) {
  std::u16string out;
  if (compressed) {
    out.assign(name, name + length);
    return out;
  }
  out.reserve(length / 2);
  for (size_t i = 0; i + 1 < length; i += 2) out += static_cast<char16_t>(name[i] | (name[i + 1] << 8));
  return out;
}

char16_t HiveUpcase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  return c;
}

int CompareHiveNames(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = HiveUpcase(a[i]), y = HiveUpcase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

uint32_t HiveNameHash(const std::u16string& units) {
  uint32_t h = 0;
  for (const char16_t c : units) h = h * 37 + HiveUpcase(c);
  return h;
}

uint32_t HiveNameHint(const std::u16string& units) {
  uint32_t hint = 0;
  for (size_t i = 0; i < 4 && i < units.size(); ++i) hint |= static_cast<uint32_t>(units[i] & 0xFF) << (8 * i);
  return hint;
}

}  // namespace platform
