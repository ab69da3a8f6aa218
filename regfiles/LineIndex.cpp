// The line index: one hash entry per distinct line, equal lines chained in text order.
#include "regfiles/LineIndex.h"

#include <functional>

#include "platform/text/Text.h"

namespace regfiles {

size_t TLineIndex::THash::operator()(std::string_view s) const {
  if (CaseSensitive) return std::hash<std::string_view>()(s);
  // FNV-1a over the letters folded as the list's comparison folds them.
  uint64_t h = 14695981039346656037ull;
  for (const char c : s) {
    h ^= static_cast<unsigned char>(platform::UpCase(c));
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

bool TLineIndex::TEqual::operator()(std::string_view a, std::string_view b) const {
  return CaseSensitive ? a == b : platform::SameText(a, b);
}

TLineIndex::TLineIndex(const std::vector<std::string_view>& lines, bool caseSensitive)
    : FFirst(lines.size(), THash{caseSensitive}, TEqual{caseSensitive}), FNext(lines.size(), -1) {
  // Walking backwards leaves each entry at its first line and chains every line to the next equal one.
  for (size_t i = lines.size(); i-- > 0;) {
    auto [it, inserted] = FFirst.try_emplace(lines[i], static_cast<int>(i));
    if (!inserted) {
      FNext[i] = it->second;
      it->second = static_cast<int>(i);
    }
  }
}

int TLineIndex::IndexOf(std::string_view s) const {
  const auto it = FFirst.find(s);
  return it == FFirst.end() ? -1 : it->second;
}

int TLineIndex::Take(std::string_view s) {
  const auto it = FFirst.find(s);
  if (it == FFirst.end() || it->second < 0) return -1;
  const int found = it->second;
  it->second = FNext[static_cast<size_t>(found)];
  return found;
}

}  // namespace regfiles
