// The line index: one hash slot per distinct line, equal lines chained in text order. The hash folds ASCII
// letters eight bytes at a time, as the list's comparison folds them (other bytes are compared as they are).
#include "regfiles/LineIndex.h"

#include <bit>
#include <cstring>

namespace regfiles {

namespace {
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t kHigh = 0x8080808080808080ull;
constexpr uint64_t kBytes = 0x0101010101010101ull;

// The eight bytes with a..z turned into A..Z and every other byte left alone.
uint64_t UpCaseWord(uint64_t w) {
  const uint64_t low = w & kLow7;
  const uint64_t atLeastA = low + (0x80 - 'a') * kBytes;
  const uint64_t aboveZ = low + (0x80 - 'z' - 1) * kBytes;
  const uint64_t lower = atLeastA & ~aboveZ & ~w & kHigh;
  return w ^ (lower >> 2);
}

char UpCaseChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

uint64_t Mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

template <bool Fold>
uint64_t Hash(std::string_view s) {
  uint64_t h = s.size() * 0xC2B2AE3D27D4EB4Full;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    h = Mix(h, Fold ? UpCaseWord(w) : w);
  }
  if (i < s.size()) {
    uint64_t w = 0;
    for (size_t k = 0; i + k < s.size(); ++k)
      w |= static_cast<uint64_t>(static_cast<unsigned char>(Fold ? UpCaseChar(s[i + k]) : s[i + k])) << (8 * k);
    h = Mix(h, w);
  }
  h ^= h >> 32;
  return h * 0xFF51AFD7ED558CCDull;
}

size_t TableSize(size_t lines) {
  // At most two in three slots are taken, even when every line differs.
  size_t n = 16;
  while (n < lines + lines / 2) n *= 2;
  return n;
}
}  // namespace

uint64_t TLineIndex::HashOf(std::string_view s) const {
  return FCaseSensitive ? Hash<false>(s) : Hash<true>(s);
}

bool TLineIndex::Equal(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  if (FCaseSensitive) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpCaseChar(a[i]) != UpCaseChar(b[i])) return false;
  return true;
}

size_t TLineIndex::Find(std::string_view s, uint64_t hash) const {
  for (size_t at = static_cast<size_t>(hash >> FShift);; at = (at + 1) & FMask) {
    const TSlot& slot = FSlots[at];
    if (!slot.Text || (slot.Hash == hash && Equal(std::string_view(slot.Text, slot.Size), s))) return at;
  }
}

TLineIndex::TLineIndex(std::span<const std::string_view> lines, bool caseSensitive)
    : FCaseSensitive(caseSensitive), FSlots(TableSize(lines.size())), FNext(lines.size(), -1) {
  FMask = FSlots.size() - 1;
  // Slots are picked by the hash's top bits, which the last multiply mixes best.
  FShift = 64 - std::countr_zero(FSlots.size());
  // The hashes first, so that each slot can be fetched from memory a few lines before it is needed.
  std::vector<uint64_t> hashes(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) hashes[i] = HashOf(lines[i]);
  constexpr size_t kAhead = 8;
  // Walking backwards leaves each slot at its first line and chains every line to the next equal one.
  for (size_t i = lines.size(); i-- > 0;) {
    if (i >= kAhead) __builtin_prefetch(&FSlots[static_cast<size_t>(hashes[i - kAhead] >> FShift)]);
    const uint64_t hash = hashes[i];
    TSlot& slot = FSlots[Find(lines[i], hash)];
    if (slot.Text) FNext[i] = slot.Head;
    // An empty line still needs a text pointer that marks the slot as taken.
    slot.Hash = hash;
    slot.Text = lines[i].data() ? lines[i].data() : "";
    slot.Size = lines[i].size();
    slot.Head = static_cast<int>(i);
  }
}

int TLineIndex::IndexOf(std::string_view s) const { return FSlots[Find(s, HashOf(s))].Head; }

int TLineIndex::Take(std::string_view s) {
  TSlot& slot = FSlots[Find(s, HashOf(s))];
  const int found = slot.Head;
  if (found >= 0) slot.Head = FNext[static_cast<size_t>(found)];
  return found;
}

}  // namespace regfiles
