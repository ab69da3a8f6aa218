// Compare: two registration texts matched key line by key line into new, deleted and changed keys. Lines are
// found through hash indexes that give what a list search gives, so the cost grows with the text's length.
#include <exception>
#include <memory>
#include <span>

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

// One registration text with the index of its lines and the key section rule.
class TCompareText {
 public:
  // With snapshot the lines are copied first: host code that runs during the compare may change the lists.
  TCompareText(const TStringList& text, char rootStart, bool snapshot) : FRootStart(rootStart) {
    const std::vector<std::string>& items = text.Items();
    FViews.reserve(items.size());
    if (snapshot) {
      size_t size = 0;
      for (const std::string& line : items) size += line.size();
      FText.reserve(size);
      for (const std::string& line : items) FText += line;
      size_t at = 0;
      for (const std::string& line : items) {
        FViews.emplace_back(FText.data() + at, line.size());
        at += line.size();
      }
    } else {
      FViews.assign(items.begin(), items.end());
    }
    // Only empty and key lines are ever looked up, and only lines that could equal one of them are indexed:
    // those that are empty or start with the key character (in either case when the list ignores case).
    const bool caseSensitive = text.CaseSensitive;
    const char start = caseSensitive ? rootStart : platform::UpCase(rootStart);
    for (size_t i = 0; i < FViews.size(); ++i) {
      const std::string_view l = FViews[i];
      if (l.empty() || (caseSensitive ? l[0] : platform::UpCase(l[0])) == start) {
        FCandidates.push_back(l);
        FPositions.push_back(i);
      }
    }
    FIndex = std::make_unique<TLineIndex>(FCandidates, caseSensitive);
  }

  const TLines& Lines() const { return FViews; }
  // The lines after the first occurrence of line, up to the next empty or key line or the end.
  TSection SectionOf(std::string_view line) const {
    const int at = FIndex->IndexOf(line);
    if (at < 0) return {};
    const size_t first = FPositions[static_cast<size_t>(at)] + 1;
    size_t end = first;
    while (end < FViews.size() && !FViews[end].empty() && FViews[end][0] != FRootStart) ++end;
    return TSection(FViews).subspan(first, end - first);
  }

 private:
  // The snapshot, all lines in one buffer, when one is taken.
  std::string FText;
  TLines FViews;
  const char FRootStart;
  TLines FCandidates;
  std::vector<size_t> FPositions;
  std::unique_ptr<TLineIndex> FIndex;
};

bool TIORegistryEx::CompareRegFiles(const TStringList& AFirst, const TStringList& ASecond) {
  try {
    _CompareTwoRegFiles(AFirst, ASecond);
    return true;
  } catch (const std::exception&) {
    FNewKeyList->Clear();
    FDeletedKeyList->Clear();
    FExistingKeyList->Clear();
    return false;
  }
}

void TIORegistryEx::_GetKeyListToCompare(const TLines& AFirst, const TLines& ASecond, bool ASecondCaseSensitive,
                                         TLines& AOnlyInFirst, TLines& AOnlyInSecond, TLines& AInBoth) {
  TLineIndex second(ASecond, ASecondCaseSensitive);
  std::vector<bool> taken(ASecond.size(), false);
  for (size_t i = 0; i < AFirst.size(); ++i) {
    _UpdateProgress(3, Count(i), kMaxLevel, Count(AFirst.size()));
    const int found = second.Take(AFirst[i]);
    if (found >= 0) {
      AInBoth.push_back(AFirst[i]);
      taken[static_cast<size_t>(found)] = true;
    } else {
      AOnlyInFirst.push_back(AFirst[i]);
    }
  }
  for (size_t j = 0; j < ASecond.size(); ++j)
    if (!taken[j]) AOnlyInSecond.push_back(ASecond[j]);
}

void TIORegistryEx::_CompareTwoRegFiles(const TStringList& AFirst, const TStringList& ASecond) {
  FNewKeyList->Clear();
  FDeletedKeyList->Clear();
  FExistingKeyList->Clear();
  // Host code runs during the compare only through the progress event and the message queue turn; without
  // either the input lists cannot change before the results are complete, and are read where they are.
  const bool snapshot = static_cast<bool>(OnProgressChange) || ProcessMessagesRunsHostCode();
  const TCompareText first(AFirst, FRootStart, snapshot);
  const TCompareText second(ASecond, FRootStart, snapshot);

  // Only empty lines and key lines take part in the matching.
  const auto keyFilter = [this](const TLines& lines, uint32_t level) {
    TLines kept;
    for (size_t i = 0; i < lines.size(); ++i) {
      _UpdateProgress(level, Count(i), kMaxLevel, Count(lines.size()));
      if (lines[i].empty() || lines[i][0] == FRootStart) kept.push_back(lines[i]);
      ProcessMessages();
    }
    return kept;
  };
  const TLines k1 = keyFilter(first.Lines(), 1);
  const TLines k2 = keyFilter(second.Lines(), 2);

  TLines onlyInFirst, onlyInSecond, inBoth;
  _GetKeyListToCompare(k1, k2, ASecond.CaseSensitive, onlyInFirst, onlyInSecond, inBoth);

  const auto keysWithSections = [this](const TLines& keys, const TCompareText& text, uint32_t level) {
    TStringList out;
    for (size_t i = 0; i < keys.size(); ++i) {
      out.Add(std::string(keys[i]));
      for (const auto line : text.SectionOf(keys[i])) out.Add(std::string(line));
      _UpdateProgress(level, Count(i + 1), kMaxLevel, Count(keys.size()));
    }
    return out;
  };
  TStringList newKeys = keysWithSections(onlyInFirst, first, 4);
  TStringList deletedKeys = keysWithSections(onlyInSecond, second, 5);

  TStringList existingKeys;
  for (size_t i = 0; i < inBoth.size(); ++i) {
    const TSection s2 = second.SectionOf(inBoth[i]);
    const TSection s1 = first.SectionOf(inBoth[i]);
    // Sections of equal length count as unchanged, even when their lines differ.
    if (s1.size() != s2.size()) {
      const bool removed = s2.size() > s1.size();
      const TLines extra = removed ? LinesNotIn(s2, s1) : LinesNotIn(s1, s2);
      if (!extra.empty()) existingKeys.Add(std::string(inBoth[i]));
      for (const auto line : extra) existingKeys.Add((removed ? FRemovedPrefix : FAddedPrefix) + std::string(line));
    }
    _UpdateProgress(6, Count(i + 1), kMaxLevel, Count(inBoth.size()));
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
