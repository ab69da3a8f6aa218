// A hash index over a run of lines that answers what a string list's IndexOf answers (the first equal line,
// letter case ignored unless asked for exactly as the list compares) in constant time, and can take the
// first match out so that the next search finds the one after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace regfiles {

class TLineIndex {
 public:
  // The texts the lines view must outlive the index and stay unchanged; the run of views itself need not.
  TLineIndex(std::span<const std::string_view> lines, bool caseSensitive);

  // Position of the first remaining line equal to s; -1 when there is none.
  int IndexOf(std::string_view s) const;
  // As IndexOf, and that line no longer counts as present.
  int Take(std::string_view s);

 private:
  // One distinct line: its hash and text (no text for an empty slot) and the first remaining position of it
  // (-1 once all are taken). The text is kept here so that a search reads one slot, not the run of lines.
  struct TSlot {
    uint64_t Hash = 0;
    const char* Text = nullptr;
    size_t Size = 0;
    int Head = -1;
  };

  uint64_t HashOf(std::string_view s) const;
  bool Equal(std::string_view a, std::string_view b) const;
  // The slot holding s, or the empty slot where it would go.
  size_t Find(std::string_view s, uint64_t hash) const;

  const bool FCaseSensitive;
  // Open addressing, a power of two at least one and a half times the line count, the slot picked by the
  // hash's top bits; FNext chains each position to the next equal one in text order.
  std::vector<TSlot> FSlots;
  size_t FMask = 0;
  int FShift = 0;
  std::vector<int> FNext;
};

}  // namespace regfiles
