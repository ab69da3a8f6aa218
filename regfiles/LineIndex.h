// A hash index over a run of lines that answers what a string list's IndexOf answers (the first equal line,
// letter case ignored unless asked for exactly as the list compares) in constant time, and can take the
// first match out so that the next search finds the one after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/containers/FlatIndex.h"

namespace regfiles {

// The index's slot and its policy sit outside TLineIndex: a nested type with member initialisers cannot be
// checked against the index's policy constraints before the class around it is complete.
namespace detail {
// One distinct line: its hash and text (no text for an empty slot), its first position and the first
// remaining one (-1 once all are taken). The text is kept here so that a search reads one slot, not the
// run of lines.
struct TLineSlot {
  uint64_t Hash = 0;
  std::string_view Text;
  int First = -1;
  int Head = -1;
};
// At most two in three slots used, even when every line differs.
struct TLineSlots {
  using TSlot = TLineSlot;
  using TKey = std::string_view;
  struct TContext {
    bool CaseSensitive = false;
  };
  static constexpr bool kTagged = false;
  static constexpr size_t kMinSlots = 16;
  static constexpr size_t kMaxLoadNumerator = 2, kMaxLoadDenominator = 3;
  static bool IsFree(const TLineSlot& slot) { return !slot.Text.data(); }
  static bool Matches(const TLineSlot& slot, std::string_view s, uint64_t hash, TContext context);
};
}  // namespace detail

class TLineIndex {
 public:
  using TSlotId = uint32_t;
  static constexpr TSlotId kNoSlot = UINT32_MAX;

  // The hash the index files s under; equal lines (as the index compares them) have equal hashes.
  static uint64_t HashOf(std::string_view s, bool caseSensitive);

  // The texts the lines view must outlive the index and stay unchanged; the run of views itself need not.
  TLineIndex(std::span<const std::string_view> lines, bool caseSensitive);
  // The same with the lines' hashes given (hashes[i] = HashOf(lines[i])), and only the lines marked in
  // takeable counted as present for IndexOf and Take; First still sees them all.
  TLineIndex(std::span<const std::string_view> lines, std::span<const uint64_t> hashes,
             const std::vector<bool>& takeable, bool caseSensitive);

  // Position of the first remaining line equal to s; -1 when there is none.
  int IndexOf(std::string_view s) const;
  // As IndexOf, and that line no longer counts as present.
  int Take(std::string_view s);

  // The same by slot, for a caller that has the hash already. A slot holds every line equal to one text.
  TSlotId Lookup(std::string_view s, uint64_t hash) const;
  // Brings the slot a later Lookup of this hash reads into the cache.
  void Prefetch(uint64_t hash) const { FSlots.Prefetch(hash); }
  // The slot of the line at position i.
  TSlotId SlotOf(size_t i) const { return FSlotOf[i]; }
  // The first line of the slot, taken or not.
  int First(TSlotId slot) const { return FSlots[slot].First; }
  int Take(TSlotId slot);

 private:
  using TSlot = detail::TLineSlot;

  void Build(std::span<const std::string_view> lines, std::span<const uint64_t> hashes,
             const std::vector<bool>* takeable);

  const bool FCaseSensitive;
  // A slot per distinct line; FNext chains each present position to the next equal one in text order.
  platform::TFlatIndex<detail::TLineSlots> FSlots;
  std::vector<int> FNext;
  std::vector<TSlotId> FSlotOf;
};

}  // namespace regfiles
