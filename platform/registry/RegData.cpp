// Stored registry data conversions.
#include "platform/registry/RegData.h"

#include <bit>
#include <cstring>

#include "platform/text/Text.h"

namespace platform {

std::vector<uint8_t> CodePageToRegData(std::string_view text) {
  const std::u16string w = ToWide(text);
  std::vector<uint8_t> out(w.size() * 2);
  for (size_t k = 0; k < w.size(); ++k) {
    out[2 * k] = static_cast<uint8_t>(w[k] & 0xFF);
    out[2 * k + 1] = static_cast<uint8_t>(w[k] >> 8);
  }
  return out;
}

namespace {
// How many UTF-16 units from the start are ASCII (low byte below 0x80, high byte 0), four at a time where
// the host's byte order lets a word be tested whole.
size_t AsciiUnits(const uint8_t* data, size_t units) {
  size_t k = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kNotAscii = 0xFF80FF80FF80FF80ull;
    for (; k + 4 <= units; k += 4) {
      uint64_t word;
      std::memcpy(&word, data + 2 * k, sizeof word);
      if (word & kNotAscii) break;
    }
  }
  while (k < units && data[2 * k] < 0x80 && data[2 * k + 1] == 0) ++k;
  return k;
}
}  // namespace

std::string RegDataToCodePage(std::span<const uint8_t> data) {
  // ASCII text needs no round through UTF-16: each unit's low byte is the character.
  const size_t units = data.size() / 2;
  if (AsciiUnits(data.data(), units) == units) {
    std::string out(units, '\0');
    for (size_t k = 0; k < units; ++k) out[k] = static_cast<char>(data[2 * k]);
    return out;
  }
  std::u16string w(units, u'\0');
  for (size_t k = 0; k < units; ++k)
    w[k] = static_cast<char16_t>(data[2 * k] | (static_cast<unsigned>(data[2 * k + 1]) << 8));
  return FromWide(w);
}

std::string RegDataToCodePage(std::initializer_list<uint8_t> data) {
  return RegDataToCodePage(std::span<const uint8_t>(data.begin(), data.size()));
}

size_t RegDataToCodePage(std::span<const uint8_t> data, char* out, size_t room) {
  const size_t units = data.size() / 2;
  if (AsciiUnits(data.data(), units) == units) {
    if (units <= room)
      for (size_t k = 0; k < units; ++k) out[k] = static_cast<char>(data[2 * k]);
    return units;
  }
  const std::string text = RegDataToCodePage(data);
  if (text.size() <= room) std::memcpy(out, text.data(), text.size());
  return text.size();
}

std::vector<uint8_t> StringRegData(std::string_view text) {
  std::string t(text);
  t += '\0';
  return CodePageToRegData(t);
}

std::vector<uint8_t> MultiStringRegData(const std::vector<std::string>& items) {
  std::string t;
  for (const auto& s : items) {
    t += s;
    t += '\0';
  }
  t += '\0';
  return CodePageToRegData(t);
}

std::vector<uint8_t> DwordRegData(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

std::vector<uint8_t> QwordRegData(uint64_t v) {
  std::vector<uint8_t> out(8);
  for (int i = 0; i < 8; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  return out;
}

}  // namespace platform
