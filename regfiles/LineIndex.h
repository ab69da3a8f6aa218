// A hash index over a run of lines that answers what a string list's IndexOf answers (the first equal line,
// letter case ignored unless asked for exactly as the list compares) in constant time, and can take the
// first match out so that the next search finds the one after it.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

namespace regfiles {

class TLineIndex {
 public:
  // The lines must outlive the index and stay unchanged.
  TLineIndex(const std::vector<std::string_view>& lines, bool caseSensitive);

  // Position of the first remaining line equal to s; -1 when there is none.
  int IndexOf(std::string_view s) const;
  // As IndexOf, and that line no longer counts as present.
  int Take(std::string_view s);

 private:
  struct THash {
    bool CaseSensitive;
    size_t operator()(std::string_view s) const;
  };
  struct TEqual {
    bool CaseSensitive;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  // First remaining position of each distinct line; FNext chains each position to the next equal one.
  std::unordered_map<std::string_view, int, THash, TEqual> FFirst;
  std::vector<int> FNext;
};

}  // namespace regfiles
