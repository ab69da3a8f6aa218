// Compare: two registration texts matched key line by key line into new, deleted and changed keys. Lines are
// found through hash indexes that give what a list search gives, so the cost grows with the text's length.
// Each text is read once: one pass picks the lines a key lookup can match, one index over them answers both
// the matching and the section lookups, and every line is hashed once.
#include <exception>
#include <optional>
#include <span>
#include <utility>

#include "platform/text/Text.h"
#include "regfiles/HostSeams.h"
#include "regfiles/LineIndex.h"
#include "regfiles/RegistryComponent.h"

namespace regfiles {

using platform::TStringList;
using TLines = std::vector<std::string_view>;
using TSection = std::span<const std::string_view>;

namespace {
constexpr uint32_t kMaxLevel = 7;
// Below this many line pairs a plain search beats building an index.
constexpr size_t kIndexedSectionPairs = 4096;
// How many lines ahead of its lookup a slot is fetched.
constexpr size_t kAhead = 8;

uint32_t Count(size_t n) { return static_cast<uint32_t>(n); }

// Lines of a that no line of b equals, letter case ignored as the component's own lists compare.
TLines LinesNotIn(TSection a, TSection b) {
  TLines result;
  if (a.size() * b.size() < kIndexedSectionPairs) {
    for (const auto line : a) {
      bool found = false;
      for (const auto other : b)
        if (platform::SameText(line, other)) {
          found = true;
          break;
        }
      if (!found) result.push_back(line);
    }
    return result;
  }
  const TLineIndex index(b, false);
  for (const auto line : a)
    if (index.IndexOf(line) < 0) result.push_back(line);
  return result;
}
}  // namespace

// One registration text: its lines, the lines a key lookup can match (the candidates, numbered in text order)
// with their hashes, which of them the key filter keeps, and the index over them.
class TCompareText {
 public:
  // With keep the lines stay as they are now even if host code that runs during the compare changes the list.
  TCompareText(const TStringList& text, char rootStart, bool keep)
      : FViews(text.Views(keep)), FCaseSensitive(text.CaseSensitive) {
    const TSection lines = FViews.Lines;
    // Only empty and key lines are ever looked up, so only lines that could equal one of them are indexed:
    // those that are empty or start with the key character (in either case when the list ignores case).
    // Of those, the empty lines and the key lines proper are what the key filter keeps.
    const char start = FCaseSensitive ? rootStart : platform::UpCase(rootStart);
    std::vector<bool> kept;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string_view l = lines[i];
      if (!l.empty() && (FCaseSensitive ? l[0] : platform::UpCase(l[0])) != start) continue;
      const bool key = l.empty() || l[0] == rootStart;
      if (key) FKeys.push_back(Count(FCandidates.size()));
      kept.push_back(key);
      FCandidates.push_back(l);
      FPositions.push_back(Count(i));
    }
    FHashes.resize(FCandidates.size());
    for (size_t c = 0; c < FCandidates.size(); ++c) FHashes[c] = TLineIndex::HashOf(FCandidates[c], FCaseSensitive);
    // A section ends at the next kept line, and every kept line is a candidate.
    FSectionEnds.resize(FCandidates.size());
    uint32_t end = Count(lines.size());
    for (size_t c = FCandidates.size(); c-- > 0;) {
      FSectionEnds[c] = end;
      if (kept[c]) end = FPositions[c];
    }
    FIndex.emplace(FCandidates, FHashes, kept, FCaseSensitive);
  }

  TSection Lines() const { return FViews.Lines; }
  bool CaseSensitive() const { return FCaseSensitive; }
  // What the key filter keeps: empty and key lines in text order, as candidate numbers.
  const std::vector<uint32_t>& Keys() const { return FKeys; }
  std::string_view Candidate(uint32_t c) const { return FCandidates[c]; }
  uint64_t Hash(uint32_t c) const { return FHashes[c]; }
  const TLineIndex& Index() const { return *FIndex; }
  TLineIndex& Index() { return *FIndex; }

  // The lines after the first line of slot, up to the next empty or key line or the end.
  TSection SectionOf(TLineIndex::TSlotId slot) const {
    const auto c = static_cast<size_t>(FIndex->First(slot));
    const size_t first = FPositions[c] + 1;
    return Lines().subspan(first, FSectionEnds[c] - first);
  }
  // The section after the first line equal to candidate c.
  TSection SectionAfter(uint32_t c) const { return SectionOf(FIndex->SlotOf(c)); }

 private:
  const TStringList::TLineViews FViews;
  const bool FCaseSensitive;
  TLines FCandidates;
  std::vector<uint32_t> FPositions;
  std::vector<uint64_t> FHashes;
  std::vector<uint32_t> FSectionEnds;
  std::vector<uint32_t> FKeys;
  std::optional<TLineIndex> FIndex;
};

// The key matching's result: candidate numbers in the first or the second text, and for a key in both its
// number in the first text and its slot in the second's index.
struct TCompareKeyLists {
  std::vector<uint32_t> OnlyInFirst;
  std::vector<uint32_t> OnlyInSecond;
  std::vector<std::pair<uint32_t, TLineIndex::TSlotId>> InBoth;
};

bool TIORegistryEx::CompareRegFiles(const TStringList& AFirst, const TStringList& ASecond) {
  FLastError.clear();
  try {
    _CompareTwoRegFiles(AFirst, ASecond);
    return true;
  } catch (const std::exception& e) {
    FLastError = e.what();
    FNewKeyList->Clear();
    FDeletedKeyList->Clear();
    FExistingKeyList->Clear();
    return false;
  }
}

void TIORegistryEx::_GetKeyListToCompare(const TCompareText& AFirst, TCompareText& ASecond,
                                         TCompareKeyLists& AKeyLists) {
  const std::vector<uint32_t>& k1 = AFirst.Keys();
  const std::vector<uint32_t>& k2 = ASecond.Keys();
  TLineIndex& second = ASecond.Index();
  // Lines are searched in the second text as it compares them; the first text's hashes serve when both
  // compare alike.
  const bool sameHashes = AFirst.CaseSensitive() == ASecond.CaseSensitive();
  const auto hashAt = [&](size_t j) {
    return sameHashes ? AFirst.Hash(k1[j]) : TLineIndex::HashOf(AFirst.Candidate(k1[j]), ASecond.CaseSensitive());
  };
  std::vector<bool> taken(ASecond.Keys().empty() ? 0 : k2.back() + 1, false);
  for (size_t j = 0; j < k1.size(); ++j) {
    if (OnProgressChange) _UpdateProgress(3, Count(j), kMaxLevel, Count(k1.size()));
    if (j + kAhead < k1.size()) second.Prefetch(hashAt(j + kAhead));
    const uint32_t c = k1[j];
    const TLineIndex::TSlotId slot = second.Lookup(AFirst.Candidate(c), hashAt(j));
    const int found = slot == TLineIndex::kNoSlot ? -1 : second.Take(slot);
    if (found >= 0) {
      AKeyLists.InBoth.emplace_back(c, slot);
      taken[static_cast<size_t>(found)] = true;
    } else {
      AKeyLists.OnlyInFirst.push_back(c);
    }
  }
  for (const uint32_t c : k2)
    if (!taken[c]) AKeyLists.OnlyInSecond.push_back(c);
}

void TIORegistryEx::_CompareTwoRegFiles(const TStringList& AFirst, const TStringList& ASecond) {
  FNewKeyList->Clear();
  FDeletedKeyList->Clear();
  FExistingKeyList->Clear();
  // Host code runs during the compare only through the progress event and the message queue turn; without
  // either the input lists cannot change before the results are complete, and are read where they are.
  const bool hostCode = static_cast<bool>(OnProgressChange) || ProcessMessagesRunsHostCode();
  const TCompareText first(AFirst, FRootStart, hostCode);
  TCompareText second(ASecond, FRootStart, hostCode);

  // The key filter has been done while the texts were read; what is left of it is what the host sees: a
  // report before each line and a queue turn after it.
  if (hostCode)
    for (const auto& [text, level] : {std::pair<const TCompareText*, uint32_t>{&first, 1}, {&second, 2}}) {
      const size_t n = text->Lines().size();
      for (size_t i = 0; i < n; ++i) {
        _UpdateProgress(level, Count(i), kMaxLevel, Count(n));
        ProcessMessages();
      }
    }

  TCompareKeyLists keys;
  _GetKeyListToCompare(first, second, keys);

  const auto keysWithSections = [this](const std::vector<uint32_t>& found, const TCompareText& text, uint32_t level) {
    TStringList out;
    for (size_t i = 0; i < found.size(); ++i) {
      out.Add(std::string(text.Candidate(found[i])));
      for (const auto line : text.SectionAfter(found[i])) out.Add(std::string(line));
      if (OnProgressChange) _UpdateProgress(level, Count(i + 1), kMaxLevel, Count(found.size()));
    }
    return out;
  };
  TStringList newKeys = keysWithSections(keys.OnlyInFirst, first, 4);
  TStringList deletedKeys = keysWithSections(keys.OnlyInSecond, second, 5);

  TStringList existingKeys;
  for (size_t i = 0; i < keys.InBoth.size(); ++i) {
    const auto [c, slot] = keys.InBoth[i];
    const TSection s2 = second.SectionOf(slot);
    const TSection s1 = first.SectionAfter(c);
    // Sections of equal length count as unchanged, even when their lines differ.
    if (s1.size() != s2.size()) {
      const bool removed = s2.size() > s1.size();
      const TLines extra = removed ? LinesNotIn(s2, s1) : LinesNotIn(s1, s2);
      if (!extra.empty()) existingKeys.Add(std::string(first.Candidate(c)));
      for (const auto line : extra) existingKeys.Add((removed ? FRemovedPrefix : FAddedPrefix) + std::string(line));
    }
    if (OnProgressChange) _UpdateProgress(6, Count(i + 1), kMaxLevel, Count(keys.InBoth.size()));
  }

  newKeys.Insert(0, FRegHeader);
  deletedKeys.Insert(0, FRegHeader);
  existingKeys.Insert(0, FRegHeader);
  _UpdateProgress(7, 1, kMaxLevel, 4);
  FNewKeyList->AddStrings(newKeys);
  _UpdateProgress(7, 2, kMaxLevel, 4);
  FDeletedKeyList->AddStrings(deletedKeys);
  _UpdateProgress(7, 3, kMaxLevel, 4);
  FExistingKeyList->AddStrings(existingKeys);
  _UpdateProgress(7, 4, kMaxLevel, 4);
  ProcessMessages();
  _UpdateProgress(0, 0, 0, 0);
}

}  // namespace regfiles
