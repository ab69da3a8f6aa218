// Splitting FILE@N and FILE@OFFSET.
#include "inputs/image/ImageSpec.h"

#include <charconv>

#include "platform/Exception.h"

namespace platform {

TImageSpec ParseImageSpec(const std::string& text) {
  TImageSpec spec{text, text, std::nullopt, std::nullopt};
  const size_t at = text.rfind('@');
  if (at == std::string::npos || at + 1 == text.size()) return spec;
  const std::string_view number = std::string_view(text).substr(at + 1);
  if (number.find_first_not_of("0123456789") != std::string_view::npos) return spec;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size())
    throw EInputError(text, 0, "the number after '@' is too large");
  spec.File = text.substr(0, at);
  if (spec.File.empty()) throw EInputError(text, 0, "no image file before '@'");
  if (value == 0 || value >= kFirstImageOffset)
    spec.Offset = value;
  else
    spec.Partition = static_cast<int>(value);
  return spec;
}

}  // namespace platform
