// The line index: one hash slot per distinct line, equal lines chained in text order. Without regard to case
// the hash folds ASCII letters, as the list's comparison folds them (other bytes are compared as they are).
#include "regfiles/LineIndex.h"

#include "platform/containers/Hash.h"
#include "platform/text/Ascii.h"

namespace regfiles {

uint64_t TLineIndex::HashOf(std::string_view s, bool caseSensitive) {
  return caseSensitive ? platform::THash::Of(s) : platform::THash::OfFolded(s);
}

bool detail::TLineSlots::Matches(const TLineSlot& slot, std::string_view s, uint64_t hash, TContext context) {
  if (slot.Hash != hash || slot.Text.size() != s.size()) return false;
  if (slot.Text == s) return true;
  return !context.CaseSensitive && platform::EqualIgnoringCase(slot.Text, s);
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
  FSlots.Reset(lines.size() - empty + 1);
  FNext.assign(lines.size(), -1);
  FSlotOf.resize(lines.size());
  // Each slot is fetched from memory a few lines before it is needed.
  constexpr size_t kAhead = 8;
  // Walking backwards leaves each slot at its first line and chains every line to the next equal one.
  for (size_t i = lines.size(); i-- > 0;) {
    if (i >= kAhead) Prefetch(hashes[i - kAhead]);
    const uint64_t hash = hashes[i];
    const size_t at = FSlots.Find(lines[i], hash, {FCaseSensitive});
    // An empty line still needs a text pointer that marks the slot as taken.
    if (!FSlots.Used(at)) FSlots.Put(at, hash, {hash, lines[i].data() ? lines[i] : std::string_view(""), -1, -1});
    TSlot& slot = FSlots[at];
    slot.First = static_cast<int>(i);
    if (!takeable || (*takeable)[i]) {
      FNext[i] = slot.Head;
      slot.Head = static_cast<int>(i);
    }
    FSlotOf[i] = static_cast<TSlotId>(at);
  }
}

TLineIndex::TSlotId TLineIndex::Lookup(std::string_view s, uint64_t hash) const {
  const size_t at = FSlots.Find(s, hash, {FCaseSensitive});
  return FSlots.Used(at) ? static_cast<TSlotId>(at) : kNoSlot;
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
