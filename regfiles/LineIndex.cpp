// The line index: one hash slot per distinct line, equal lines chained in text order. The hash folds ASCII
// letters eight bytes at a time, as the list's comparison folds them (other bytes are compared as they are).
#include "regfiles/LineIndex.h"

#include <bit>
#include <cstring>

#include "platform/text/Ascii.h"

namespace regfiles {

namespace {
uint64_t Mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

uint64_t Word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

template <bool Fold>
uint64_t Hash(std::string_view s) {
  const auto fold = [](uint64_t w) { return Fold ? platform::UpperAsciiWord(w) : w; };
  uint64_t h = s.size() * 0xC2B2AE3D27D4EB4Full;
  if (s.size() >= 8) {
    size_t i = 0;
    for (; i + 8 < s.size(); i += 8) h = Mix(h, fold(Word(s.data() + i)));
    // The last eight bytes, overlapping the word before when the length is no multiple of eight.
    h = Mix(h, fold(Word(s.data() + s.size() - 8)));
  } else if (!s.empty()) {
    uint64_t w = 0;
    for (size_t k = 0; k < s.size(); ++k)
      w |= static_cast<uint64_t>(static_cast<unsigned char>(Fold ? platform::UpperAscii(s[k]) : s[k])) << (8 * k);
    h = Mix(h, w);
  }
  h ^= h >> 32;
  return h * 0xFF51AFD7ED558CCDull;
}

size_t TableSize(size_t distinct) {
  // At most two in three slots are taken, even when every line differs.
  size_t n = 16;
  while (n < distinct + distinct / 2) n *= 2;
  return n;
}
}  // namespace

uint64_t TLineIndex::HashOf(std::string_view s, bool caseSensitive) {
  return caseSensitive ? Hash<false>(s) : Hash<true>(s);
}

bool TLineIndex::Equal(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  return !FCaseSensitive && platform::EqualIgnoringCase(a, b);
}

size_t TLineIndex::Find(std::string_view s, uint64_t hash) const {
  for (size_t at = Home(hash);; at = (at + 1) & FMask) {
    const TSlot& slot = FSlots[at];
    if (!slot.Text.data() || (slot.Hash == hash && Equal(slot.Text, s))) return at;
  }
}

TLineIndex::TLineIndex(std::span<const std::string_view> lines, bool caseSensitive) : FCaseSensitive(caseSensitive) {
  std::vector<uint64_t> hashes(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) hashes[i] = HashOf(lines[i], caseSensitive);
  Build(lines, hashes, nullptr);
}

TLineIndex::TLineIndex(std::span<const std::string_view> lines, std::span<const uint64_t> hashes,
                       const std::vector<bool>& takeable, bool caseSensitive)
    : FCaseSensitive(caseSensitive) {
  Build(lines, hashes, &takeable);
}

void TLineIndex::Build(std::span<const std::string_view> lines, std::span<const uint64_t> hashes,
                       const std::vector<bool>* takeable) {
  // All empty lines share one slot, so they count once among the distinct lines there can be.
  size_t empty = 0;
  for (const std::string_view line : lines) empty += line.empty();
  FSlots.resize(TableSize(lines.size() - empty + 1));
  FMask = FSlots.size() - 1;
  // Slots are picked by the hash's top bits, which the last multiply mixes best.
  FShift = 64 - std::countr_zero(FSlots.size());
  FNext.assign(lines.size(), -1);
  FSlotOf.resize(lines.size());
  // Each slot is fetched from memory a few lines before it is needed.
  constexpr size_t kAhead = 8;
  // Walking backwards leaves each slot at its first line and chains every line to the next equal one.
  for (size_t i = lines.size(); i-- > 0;) {
    if (i >= kAhead) Prefetch(hashes[i - kAhead]);
    const uint64_t hash = hashes[i];
    const size_t at = Find(lines[i], hash);
    TSlot& slot = FSlots[at];
    // An empty line still needs a text pointer that marks the slot as taken.
    if (!slot.Text.data()) slot = {hash, lines[i].data() ? lines[i] : std::string_view(""), -1, -1};
    slot.First = static_cast<int>(i);
    if (!takeable || (*takeable)[i]) {
      FNext[i] = slot.Head;
      slot.Head = static_cast<int>(i);
    }
    FSlotOf[i] = static_cast<TSlotId>(at);
  }
}

TLineIndex::TSlotId TLineIndex::Lookup(std::string_view s, uint64_t hash) const {
  const size_t at = Find(s, hash);
  return FSlots[at].Text.data() ? static_cast<TSlotId>(at) : kNoSlot;
}

int TLineIndex::Take(TSlotId slot) {
  TSlot& s = FSlots[slot];
  const int found = s.Head;
  if (found >= 0) s.Head = FNext[static_cast<size_t>(found)];
  return found;
}

int TLineIndex::IndexOf(std::string_view s) const {
  const TSlotId slot = Lookup(s, HashOf(s, FCaseSensitive));
  return slot == kNoSlot ? -1 : FSlots[slot].Head;
}

int TLineIndex::Take(std::string_view s) {
  const TSlotId slot = Lookup(s, HashOf(s, FCaseSensitive));
  return slot == kNoSlot ? -1 : Take(slot);
}

}  // namespace regfiles
