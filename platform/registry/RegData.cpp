// Stored registry data conversions.
#include "platform/registry/RegData.h"

#include "platform/text/Text.h"

namespace platform {

std::vector<uint8_t> CodePageToRegData(std::string_view text) {
  const std::u16string w = ToWide(text);
  std::vector<uint8_t> out;
  out.reserve(w.size() * 2);
  for (char16_t c : w) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

std::string RegDataToCodePage(const std::vector<uint8_t>& data) {
  std::u16string w;
  w.reserve(data.size() / 2);
  for (size_t i = 0; i + 1 < data.size(); i += 2)
    w += static_cast<char16_t>(data[i] | (static_cast<unsigned>(data[i + 1]) << 8));
  return FromWide(w);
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
