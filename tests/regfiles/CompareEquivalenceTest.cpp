// The indexed compare gives exactly what a plain list search gives: a literal list-search compare is run
// beside it on many generated texts with duplicates, case variants, empty lines and long sections, with the
// texts built line by line or set whole, and with a key character that has a case variant of its own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixtures/TestMachine.h"
#include "platform/text/StringList.h"
#include "platform/text/Text.h"
#include "regfiles/IORegistryEx.h"
#include "regfiles/LineIndex.h"

using platform::TStringList;
using testing_support::TTestMachine;

namespace {

struct TResults {
  std::vector<std::string> New, Deleted, Existing;
  bool operator==(const TResults&) const = default;
};

// The lines after the first occurrence of line in text, up to an empty or key line or the end.
TStringList Section(const TStringList& text, const std::string& line, char rootStart) {
  TStringList section;
  int i = text.IndexOf(line);
  if (i < 0) return section;
  for (++i; i < text.Count() && !text[i].empty() && text[i][0] != rootStart; ++i) section.Add(text[i]);
  return section;
}

// The compare done with nothing but the list's own IndexOf and Delete, step by step.
TResults ReferenceCompare(const TStringList& first, const TStringList& second, char rootStart = '[') {
  TStringList k1(first), k2(second);
  for (TStringList* k : {&k1, &k2})
    for (int i = k->Count() - 1; i >= 0; --i)
      if (!(*k)[i].empty() && (*k)[i][0] != rootStart) k->Delete(i);
  TStringList onlyFirst, onlySecond, both;
  while (!k1.Empty()) {
    const int j = k2.IndexOf(k1[0]);
    if (j >= 0) {
      both.Add(k1[0]);
      k2.Delete(j);
    } else {
      onlyFirst.Add(k1[0]);
    }
    k1.Delete(0);
  }
  onlySecond.Assign(k2);

  TResults r;
  for (const auto& [keys, text, out] : {std::tuple{&onlyFirst, &first, &r.New}, {&onlySecond, &second, &r.Deleted}})
    for (const auto& key : *keys) {
      out->push_back(key);
      for (const auto& l : Section(*text, key, rootStart)) out->push_back(l);
    }
  for (const auto& key : both) {
    const TStringList s2 = Section(second, key, rootStart), s1 = Section(first, key, rootStart);
    if (s1.Count() == s2.Count()) continue;
    const bool removed = s2.Count() > s1.Count();
    const TStringList& longer = removed ? s2 : s1;
    const TStringList& shorter = removed ? s1 : s2;
    bool keyAdded = false;
    for (const auto& l : longer)
      if (shorter.IndexOf(l) < 0) {
        if (!keyAdded) r.Existing.push_back(key);
        keyAdded = true;
        r.Existing.push_back((removed ? "Removed : " : "Added   : ") + l);
      }
  }
  for (auto* list : {&r.New, &r.Deleted, &r.Existing}) list->insert(list->begin(), "REGEDIT4");
  return r;
}

// A text over a small vocabulary, so that keys and values repeat and collide in case. Keys begin with
// rootStart; when it is a letter, some value lines begin with its other case, so that they equal a key line
// when case is ignored without being key lines themselves.
TStringList Generate(std::mt19937& rng, int lines, int sectionLength, char rootStart = '[') {
  const char* keys[] = {"A]", "a]", "B]", "b\\C]", "B\\c]", "D]", "E]"};
  const char* values[] = {"\"x\"=\"1\"",  "\"X\"=\"1\"", "\"y\"=dword:00000002",
                          "\"z\"=hex:01", "other",       "\"Y\"=DWORD:00000002"};
  const char otherCase = static_cast<char>(rootStart ^ 0x20);
  const bool letter = (rootStart | 0x20) >= 'a' && (rootStart | 0x20) <= 'z';
  TStringList text;
  text.Add("REGEDIT4");
  while (text.Count() < lines) {
    const unsigned pick = rng() % 11;
    if (pick < 2)
      text.Add("");
    else if (pick < 5)
      text.Add(rootStart + std::string(keys[rng() % std::size(keys)]));
    else if (pick < 6)
      for (int i = rng() % sectionLength; i > 0; --i)
        text.Add((rng() % 2 ? "\"v" : "\"V") + std::to_string(rng() % (sectionLength * 2)) + "\"");
    else if (pick < 7 && letter)
      text.Add(otherCase + std::string(keys[rng() % std::size(keys)]));
    else
      text.Add(values[rng() % std::size(values)]);
  }
  return text;
}

// The same lines, set as one text, so that the list keeps them in the text's own buffer.
TStringList SetWhole(const TStringList& lines) {
  TStringList whole;
  whole.CaseSensitive = lines.CaseSensitive;
  whole.SetText(lines.Text());
  return whole;
}

TResults Indexed(regfiles::TIORegistryEx& io, const TStringList& first, const TStringList& second) {
  EXPECT_TRUE(io.CompareRegFiles(first, second));
  return {io.NewKeyList().Items(), io.DeletedKeyList().Items(), io.ExistingKeyList().Items()};
}

TEST(CompareEquivalence, SameResultsAsPlainListSearch) {
  TTestMachine machine;
  regfiles::TIORegistryEx io;
  std::mt19937 rng(20240611);
  for (int round = 0; round < 400; ++round) {
    // Some rounds have sections long enough that the section lookup goes through an index too.
    const int sectionLength = round % 4 == 0 ? 120 : 4;
    TStringList first = Generate(rng, 1 + static_cast<int>(rng() % 60), sectionLength);
    TStringList second = Generate(rng, 1 + static_cast<int>(rng() % 60), sectionLength);
    first.CaseSensitive = round % 5 == 1;
    second.CaseSensitive = round % 7 == 2;
    ASSERT_EQ(Indexed(io, first, second), ReferenceCompare(first, second)) << "round " << round;
  }
}

TEST(CompareEquivalence, SameResultsForTextsSetWholeAndLetterKeyCharacters) {
  TTestMachine machine;
  regfiles::TIORegistryEx io;
  std::mt19937 rng(20250107);
  // A key character without a case variant, a lower and an upper case letter; some rounds long enough that
  // the matching runs well ahead of itself and the index needs more than its smallest table.
  for (const char rootStart : {'[', 'k', 'K'}) {
    io.SetRootStart(rootStart);
    for (int round = 0; round < 240; ++round) {
      const int sectionLength = round % 4 == 0 ? 120 : 4;
      const int lines = round % 10 == 3 ? 1500 : 1 + static_cast<int>(rng() % 80);
      TStringList first = Generate(rng, lines, sectionLength, rootStart);
      TStringList second = Generate(rng, lines, sectionLength, rootStart);
      first.CaseSensitive = round % 5 == 1;
      second.CaseSensitive = round % 7 == 2;
      const TResults expected = ReferenceCompare(first, second, rootStart);
      const TStringList wholeFirst = SetWhole(first), wholeSecond = SetWhole(second);
      ASSERT_EQ(Indexed(io, wholeFirst, wholeSecond), expected) << rootStart << " round " << round;
      // One text of each kind, and with host code able to run, so that the texts are kept apart first.
      ASSERT_EQ(Indexed(io, wholeFirst, second), expected) << rootStart << " round " << round;
      regfiles::SetProcessMessagesHook([] {});
      const TResults hosted = Indexed(io, first, wholeSecond);
      regfiles::SetProcessMessagesHook(nullptr);
      ASSERT_EQ(hosted, expected) << rootStart << " round " << round;
    }
  }
}

TEST(LineIndex, AnswersAsIndexOfAndTakesInOrder) {
  for (const bool caseSensitive : {false, true}) {
    TStringList list;
    list.CaseSensitive = caseSensitive;
    for (const char* s : {"a", "B", "A", "", "b", "a", "\xC3\xA9", "\xC3\x89"}) list.Add(s);
    const std::vector<std::string_view> views(list.Items().begin(), list.Items().end());
    regfiles::TLineIndex index(views, caseSensitive);
    for (const char* probe : {"a", "A", "b", "B", "", "c", "\xC3\xA9", "\xC3\x89"})
      EXPECT_EQ(index.IndexOf(probe), list.IndexOf(probe)) << probe << " case " << caseSensitive;
    // Taking removes the first match, exactly as deleting it from the list would.
    TStringList remaining(list);
    std::vector<bool> gone(views.size(), false);
    for (const char* probe : {"A", "a", "a", "a", "b", "", ""}) {
      const int listAt = remaining.IndexOf(probe);
      const int taken = index.Take(probe);
      if (listAt < 0) {
        EXPECT_EQ(taken, -1) << probe;
        continue;
      }
      // Map the list position back to the original position, skipping lines already taken.
      int original = -1;
      for (int i = 0, seen = -1; i < static_cast<int>(views.size()); ++i)
        if (!gone[static_cast<size_t>(i)] && ++seen == listAt) {
          original = i;
          break;
        }
      EXPECT_EQ(taken, original) << probe << " case " << caseSensitive;
      gone[static_cast<size_t>(original)] = true;
      remaining.Delete(listAt);
    }
  }
}

}  // namespace

namespace {

TEST(LineIndex, LinesNotTakeableAreFoundFirstButNeverTaken) {
  const std::vector<std::string_view> lines = {"[a]", "[A]", "x", "[a]", "", "[b]", "", "[B]"};
  const std::vector<bool> takeable = {false, true, false, true, true, false, false, true};
  for (const bool caseSensitive : {false, true}) {
    TStringList list;
    list.CaseSensitive = caseSensitive;
    for (const auto l : lines) list.Add(std::string(l));
    std::vector<uint64_t> hashes;
    for (const auto l : lines) hashes.push_back(regfiles::TLineIndex::HashOf(l, caseSensitive));
    regfiles::TLineIndex index(lines, hashes, takeable, caseSensitive);
    std::vector<bool> gone(lines.size(), false);
    for (const char* probe : {"[a]", "[A]", "[b]", "[B]", "", "x", "[c]"}) {
      const uint64_t hash = regfiles::TLineIndex::HashOf(probe, caseSensitive);
      const regfiles::TLineIndex::TSlotId slot = index.Lookup(probe, hash);
      // First answers as the list's own search over every line.
      EXPECT_EQ(slot == regfiles::TLineIndex::kNoSlot ? -1 : index.First(slot), list.IndexOf(probe))
          << probe << " case " << caseSensitive;
      // Take hands out the equal takeable lines not yet taken, in text order, each once.
      std::vector<int> expected;
      for (size_t i = 0; i < lines.size(); ++i)
        if (takeable[i] && !gone[i] && (caseSensitive ? lines[i] == probe : platform::SameText(lines[i], probe))) {
          expected.push_back(static_cast<int>(i));
          gone[i] = true;
        }
      EXPECT_EQ(index.IndexOf(probe), expected.empty() ? -1 : expected.front()) << probe;
      std::vector<int> taken;
      if (slot != regfiles::TLineIndex::kNoSlot)
        for (int at; (at = index.Take(slot)) >= 0;) taken.push_back(at);
      EXPECT_EQ(taken, expected) << probe << " case " << caseSensitive;
      // Once all are taken the first line is still known.
      if (slot != regfiles::TLineIndex::kNoSlot) {
        EXPECT_EQ(index.First(slot), list.IndexOf(probe)) << probe;
      }
    }
    // Every line knows its slot, whose first line is the list's first match.
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(index.First(index.SlotOf(i)), list.IndexOf(lines[i])) << i << " case " << caseSensitive;
  }
}

}  // namespace
