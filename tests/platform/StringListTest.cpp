// The string list set from text: the lines it keeps in the text's own buffer read and change exactly as lines
// added one by one, copies and kept views never see a later change, and concurrent readers see whole lines.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Exception.h"
#include "platform/text/StringList.h"

using platform::EListError;
using platform::TStringList;
using TLines = std::vector<std::string>;

namespace {

// The lines of text as the list must split them, one character at a time.
TLines PlainSplit(const std::string& text) {
  TLines lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    lines.push_back(line);
    line.clear();
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TStringList Added(const TLines& lines) {
  TStringList list;
  for (const auto& l : lines) list.Add(l);
  return list;
}

TStringList FromText(const std::string& text) {
  TStringList list;
  list.SetText(text);
  return list;
}

TEST(StringListText, SplitsAsACharacterScanAtEveryPosition) {
  // The breaks, bytes one bit away from them, a zero byte and high bytes, at every offset of a word.
  const std::string bytes = std::string("\r\n\x0B\x0C\x09\x8A\x8D\x2D\x2A", 9) + std::string(1, '\0') + "a\xFF";
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text(rng() % 40, 'x');
    for (char& c : text)
      if (rng() % 3 == 0) c = bytes[rng() % bytes.size()];
    const TStringList list = FromText(text);
    const TLines expected = PlainSplit(text);
    ASSERT_EQ(list.Items(), expected) << "round " << round;
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(list.Line(i), expected[static_cast<size_t>(i)]);
  }
}

TEST(StringListText, ReadsAnswerAsForLinesAddedOneByOne) {
  const TLines lines = {"Alpha", "beta=2", "", "BETA=3", "gamma=", "=lone", "alpha"};
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  for (const bool caseSensitive : {false, true}) {
    TStringList whole = FromText(text), added = Added(lines);
    whole.CaseSensitive = added.CaseSensitive = caseSensitive;
    for (const char* s : {"alpha", "ALPHA", "", "beta=2", "missing"})
      EXPECT_EQ(whole.IndexOf(s), added.IndexOf(s)) << s << " case " << caseSensitive;
    for (const char* name : {"beta", "BETA", "gamma", "", "missing"}) {
      EXPECT_EQ(whole.IndexOfName(name), added.IndexOfName(name)) << name;
      EXPECT_EQ(whole.Values(name), added.Values(name)) << name;
    }
    for (int i = 0; i < added.Count(); ++i) {
      EXPECT_EQ(whole.Names(i), added.Names(i)) << i;
      EXPECT_EQ(whole.ValueFromIndex(i), added.ValueFromIndex(i)) << i;
      EXPECT_EQ(whole.Line(i), added.Line(i)) << i;
      EXPECT_EQ(whole[i], added[i]) << i;
    }
    EXPECT_EQ(whole.Text(), added.Text());
    EXPECT_EQ(whole.Text(), text);
    for (TStringList* l : {&whole, &added}) {
      EXPECT_THROW(l->Line(static_cast<int>(lines.size())), EListError);
      EXPECT_THROW(l->Line(-1), EListError);
      EXPECT_THROW(l->Strings(static_cast<int>(lines.size())), EListError);
    }
  }
}

TEST(StringListText, ChangesActAsOnAddedLinesAndReachNoCopy) {
  const TLines lines = {"b", "A", "c", "a"};
  const std::string text = "b\r\nA\r\nc\r\na";
  const struct {
    const char* Name;
    std::function<void(TStringList&)> Change;
  } changes[] = {
      {"Add", [](TStringList& l) { l.Add("d"); }},
      {"Insert", [](TStringList& l) { l.Insert(1, "d"); }},
      {"Delete", [](TStringList& l) { l.Delete(0); }},
      {"SetStrings", [](TStringList& l) { l.SetStrings(2, "z"); }},
      {"Strings written", [](TStringList& l) { l.Strings(0) += "!"; }},
      {"Sort", [](TStringList& l) { l.Sort(); }},
      {"Clear", [](TStringList& l) { l.Clear(); }},
      {"SetText", [](TStringList& l) { l.SetText("q\nr"); }},
      {"AddStrings itself", [](TStringList& l) { l.AddStrings(l); }},
      {"Assign an added list", [](TStringList& l) { l.Assign(Added({"x"})); }},
  };
  for (const auto& c : changes) {
    TStringList whole = FromText(text), added = Added(lines);
    const TStringList copied(whole);
    TStringList assigned, appended;
    assigned.Assign(whole);
    appended.AddStrings(whole);
    const TStringList::TLineViews kept = whole.Views(true);
    // A split before the change must not let the change through either.
    (void)copied.Items();
    c.Change(whole);
    c.Change(added);
    EXPECT_EQ(whole.Items(), added.Items()) << c.Name;
    EXPECT_EQ(whole.Count(), added.Count()) << c.Name;
    for (const TStringList* other : std::initializer_list<const TStringList*>{&copied, &assigned, &appended})
      EXPECT_EQ(other->Items(), lines) << c.Name;
    EXPECT_EQ(TLines(kept.Lines.begin(), kept.Lines.end()), lines) << c.Name;
  }
}

TEST(StringListText, KeptViewsOutliveTheList) {
  for (const bool whole : {false, true}) {
    auto list = std::make_unique<TStringList>(whole ? FromText("k1\r\n\r\nk3") : Added({"k1", "", "k3"}));
    const TStringList::TLineViews kept = list->Views(true);
    const TStringList::TLineViews live = list->Views(false);
    EXPECT_EQ(TLines(live.Lines.begin(), live.Lines.end()), (TLines{"k1", "", "k3"})) << whole;
    list->SetStrings(0, "changed");
    list.reset();
    EXPECT_EQ(TLines(kept.Lines.begin(), kept.Lines.end()), (TLines{"k1", "", "k3"})) << whole;
  }
}

TEST(StringListText, ConcurrentReadersOfAListSetFromTextSeeEveryLine) {
  std::string text;
  TLines expected;
  for (int i = 0; i < 20000; ++i) {
    expected.push_back("[HKEY_CURRENT_USER\\Software\\Key " + std::to_string(i) + "]");
    text += expected.back() + "\r\n";
  }
  for (int round = 0; round < 20; ++round) {
    const TStringList list = FromText(text);
    std::atomic<int> wrong = 0, ready = 0;
    std::vector<std::thread> readers;
    constexpr int kReaders = 6;
    for (int t = 0; t < kReaders; ++t)
      readers.emplace_back([&, t] {
        // All start together. Most read the lines as strings, so that they race to make them; one reads in
        // place meanwhile.
        ++ready;
        while (ready < kReaders) std::this_thread::yield();
        for (int i = 0; i < list.Count(); ++i) {
          const std::string_view line = t > 0 ? std::string_view(list.Strings(i)) : list.Line(i);
          if (line != expected[static_cast<size_t>(i)]) ++wrong;
        }
      });
    for (auto& r : readers) r.join();
    ASSERT_EQ(wrong, 0) << "round " << round;
    ASSERT_EQ(list.Items(), expected);
  }
}

}  // namespace
