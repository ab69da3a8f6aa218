// Converting, ordering and hashing hive names.
#include "inputs/hives/HiveNames.h"

#include <algorithm>

#include "platform/text/Utf16.h"

namespace platform {

bool HiveNameText(const uint8_t* name, size_t length, bool compressed, std::string& out) {
  out.resize(compressed ? 2 * length : length / 2 * 3);
  char* o = out.data();
  if (compressed) {
    out.resize(static_cast<size_t>(PutLatin1AsUtf8(name, length, o) - out.data()));
    return true;
  }
  if (length % 2 != 0) {
    out.clear();
    return false;
  }
  const auto unit = [name](size_t i) { return static_cast<uint32_t>(name[2 * i] | (name[2 * i + 1] << 8)); };
  const bool whole = PutUtf16AsUtf8(unit, length / 2, o, false) == TUtf16Fault::kNone;
  out.resize(static_cast<size_t>(o - out.data()));
  return whole;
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
