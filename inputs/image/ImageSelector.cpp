// Splitting FILE@N and FILE@OFFSET.
#include "inputs/image/ImageSelector.h"

#include <charconv>

#include "platform/Exception.h"

namespace platform {

TImageSelector ParseImageSelector(const std::string& text) {
  TImageSelector selector{text, text, std::nullopt, std::nullopt};
  const size_t at = text.rfind('@');
  if (at == std::string::npos || at + 1 == text.size()) return selector;
  const std::string_view number = std::string_view(text).substr(at + 1);
  if (number.find_first_not_of("0123456789") != std::string_view::npos) return selector;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size())
    throw EInputError(text, 0, "the number after '@' is too large");
  selector.File = text.substr(0, at);
  if (selector.File.empty()) throw EInputError(text, 0, "no image file before '@'");
  if (value == 0 || value >= kFirstImageOffset)
    selector.Offset = value;
  else
    selector.Partition = static_cast<int>(value);
  return selector;
}

}  // namespace platform
