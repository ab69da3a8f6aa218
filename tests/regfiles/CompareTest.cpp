// Compare: the three result lists for the cases that matter, the progress reports and the error path.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/TestMachine.h"
#include "platform/text/Text.h"
#include "regfiles/IORegistryEx.h"

using namespace regfiles;
using testing_support::TTestMachine;
using TLines = std::vector<std::string>;

namespace {

platform::TStringList Text(const TLines& lines) {
  platform::TStringList list;
  for (const auto& l : lines) list.Add(l);
  return list;
}

class CompareTest : public ::testing::Test {
 protected:
  TTestMachine Machine;
  TIORegistryEx IO;

  void Compare(const TLines& first, const TLines& second) {
    ASSERT_TRUE(IO.CompareRegFiles(Text(first), Text(second)));
  }
  TLines New() { return IO.NewKeyList().Items(); }
  TLines Deleted() { return IO.DeletedKeyList().Items(); }
  TLines Existing() { return IO.ExistingKeyList().Items(); }
};

const TLines kExport = {
    "REGEDIT4",   "", "[HKEY_CURRENT_USER\\A]", "\"a\"=\"1\"", "\"b\"=dword:00000002", "", "[HKEY_CURRENT_USER\\B]",
    "\"c\"=\"3\""};

TEST_F(CompareTest, IdenticalTextsGiveHeadersOnly) {
  Compare(kExport, kExport);
  EXPECT_EQ(New(), TLines{"REGEDIT4"});
  EXPECT_EQ(Deleted(), TLines{"REGEDIT4"});
  EXPECT_EQ(Existing(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, ChangedValueOfSameSectionLengthIsNotReported) {
  TLines changed = kExport;
  changed[3] = "\"a\"=\"changed\"";
  Compare(changed, kExport);
  EXPECT_EQ(Existing(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, AddedAndRemovedValueLines) {
  TLines longer = kExport;
  longer.push_back("\"new\"=\"v\"");  // the last section ends at the end of the text
  Compare(longer, kExport);
  EXPECT_EQ(Existing(), (TLines{"REGEDIT4", "[HKEY_CURRENT_USER\\B]", "Added   : \"new\"=\"v\""}));
  EXPECT_EQ(New(), TLines{"REGEDIT4"});
  EXPECT_EQ(Deleted(), TLines{"REGEDIT4"});

  Compare(kExport, longer);
  EXPECT_EQ(Existing(), (TLines{"REGEDIT4", "[HKEY_CURRENT_USER\\B]", "Removed : \"new\"=\"v\""}));
}

TEST_F(CompareTest, LongerSectionWithOnlyCaseChangesReportsNothing) {
  TLines second = kExport;
  second.insert(second.begin() + 4, "\"A\"=\"1\"");  // a second line equal to "a" but for case
  Compare(kExport, second);
  EXPECT_EQ(Existing(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, CaseOnlyDifferencesAreTheSame) {
  TLines upper;
  for (const auto& l : kExport) upper.push_back(platform::UpperCase(l));
  Compare(upper, kExport);
  EXPECT_EQ(New(), TLines{"REGEDIT4"});
  EXPECT_EQ(Deleted(), TLines{"REGEDIT4"});
  EXPECT_EQ(Existing(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, EmptyFirstText) {
  Compare({}, kExport);
  EXPECT_EQ(New(), TLines{"REGEDIT4"});
  EXPECT_EQ(Deleted(), (TLines{"REGEDIT4", "", "[HKEY_CURRENT_USER\\A]", "\"a\"=\"1\"", "\"b\"=dword:00000002", "",
                               "[HKEY_CURRENT_USER\\B]", "\"c\"=\"3\""}));
  EXPECT_EQ(Existing(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, NewKeyBringsItsSeparatorLine) {
  TLines first = kExport;
  first.insert(first.end(), {"", "[HKEY_CURRENT_USER\\C]", "\"d\"=\"4\""});
  Compare(first, kExport);
  EXPECT_EQ(New(), (TLines{"REGEDIT4", "", "[HKEY_CURRENT_USER\\C]", "\"d\"=\"4\""}));
  EXPECT_EQ(Deleted(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, RepeatedKeyTakesItsFirstSection) {
  const TLines first = {"[K]", "x", "[K]", "y", "z"};
  const TLines second = {"[K]", "x"};
  Compare(first, second);
  // The second [K] finds no partner; its section is read after the first [K].
  EXPECT_EQ(New(), (TLines{"REGEDIT4", "[K]", "x"}));
  EXPECT_EQ(Existing(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, InputListsKeepTheirOwnCaseRule) {
  platform::TStringList first = Text({"[k]", "v"});
  platform::TStringList second = Text({"[K]", "v"});
  second.CaseSensitive = true;
  ASSERT_TRUE(IO.CompareRegFiles(first, second));
  EXPECT_EQ(New(), (TLines{"REGEDIT4", "[k]", "v"}));
  EXPECT_EQ(Deleted(), (TLines{"REGEDIT4", "[K]", "v"}));
}

TEST_F(CompareTest, CustomHeaderAndRootStart) {
  IO.SetRegHeader("HEADER");
  IO.SetRootStart('<');
  Compare({"<A>", "1", "[B]"}, {"<C>", "2"});
  EXPECT_EQ(New(), (TLines{"HEADER", "<A>", "1", "[B]"}));
  EXPECT_EQ(Deleted(), (TLines{"HEADER", "<C>", "2"}));
}

TEST_F(CompareTest, ProgressReportsAndMessagePumping) {
  std::vector<std::vector<uint32_t>> reports;  // level, progress, max progress, max level
  IO.OnProgressChange = [&](platform::TObject*, uint32_t progress, uint32_t level, uint32_t maxProgress,
                            uint32_t maxLevel) {
    reports.push_back({level, progress, maxProgress, maxLevel});
  };
  int pumped = 0;
  SetProcessMessagesHook([&] { ++pumped; });
  // First: 4 lines, 2 kept ("[A]", "[New]"); second: 3 lines, 2 kept ("[A]", "[Gone]").
  Compare({"[A]", "a", "[New]", "n"}, {"[A]", "[Gone]", "g"});
  SetProcessMessagesHook(nullptr);

  const std::vector<std::vector<uint32_t>> expected = {
      {1, 0, 4, 7}, {1, 1, 4, 7}, {1, 2, 4, 7}, {1, 3, 4, 7},  // key filter of the first text
      {2, 0, 3, 7}, {2, 1, 3, 7}, {2, 2, 3, 7},                // of the second
      {3, 0, 2, 7}, {3, 1, 2, 7},                              // matching
      {4, 1, 1, 7},                                            // new keys
      {5, 1, 1, 7},                                            // deleted keys
      {6, 1, 1, 7},                                            // keys in both
      {7, 1, 4, 7}, {7, 2, 4, 7}, {7, 3, 4, 7}, {7, 4, 4, 7},  // results handed over
      {0, 0, 0, 0}};
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(pumped, 4 + 3 + 1);
}

TEST_F(CompareTest, HostChangingTheInputsDuringThePumpDoesNotChangeTheResult) {
  platform::TStringList first = Text({"[A]", "a", "[New]"});
  platform::TStringList second = Text({"[A]"});
  SetProcessMessagesHook([&] {
    first.Clear();
    second.Add("[Late]");
  });
  const bool ok = IO.CompareRegFiles(first, second);
  SetProcessMessagesHook(nullptr);
  ASSERT_TRUE(ok);
  EXPECT_EQ(New(), (TLines{"REGEDIT4", "[New]"}));
  EXPECT_EQ(Deleted(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, HostChangingTheInputsFromTheProgressEventDoesNotChangeTheResult) {
  platform::TStringList first = Text({"[A]", "a", "[New]"});
  platform::TStringList second = Text({"[A]"});
  IO.OnProgressChange = [&](platform::TObject*, uint32_t, uint32_t, uint32_t, uint32_t) {
    first.Clear();
    second.Add("[Late]");
  };
  ASSERT_TRUE(IO.CompareRegFiles(first, second));
  EXPECT_EQ(New(), (TLines{"REGEDIT4", "[New]"}));
  EXPECT_EQ(Deleted(), TLines{"REGEDIT4"});
}

TEST_F(CompareTest, HostChangingInputsSetFromTextDoesNotChangeTheResult) {
  // Lists set from text share it with whatever the compare keeps; the host's change must not reach that.
  for (const bool fromEvent : {false, true}) {
    platform::TStringList first, second;
    first.SetText("[A]\r\na\r\n[New]\r\n");
    second.SetText("[A]\r\n");
    bool changed = false;
    const auto change = [&] {
      if (std::exchange(changed, true)) return;
      first.SetStrings(0, "[Changed]");
      first.Add("[Late]");
      second.Clear();
    };
    if (fromEvent)
      IO.OnProgressChange = [&](platform::TObject*, uint32_t, uint32_t, uint32_t, uint32_t) { change(); };
    else
      SetProcessMessagesHook(change);
    const bool ok = IO.CompareRegFiles(first, second);
    SetProcessMessagesHook(nullptr);
    IO.OnProgressChange = nullptr;
    ASSERT_TRUE(ok) << fromEvent;
    EXPECT_EQ(New(), (TLines{"REGEDIT4", "[New]"})) << fromEvent;
    EXPECT_EQ(Deleted(), TLines{"REGEDIT4"}) << fromEvent;
    EXPECT_EQ(Existing(), (TLines{"REGEDIT4", "[A]", "Added   : a"})) << fromEvent;
    EXPECT_EQ(first.Items(), (TLines{"[Changed]", "a", "[New]", "[Late]"})) << fromEvent;
  }
}

TEST_F(CompareTest, AnErrorLeavesEmptyResults) {
  Compare({"[A]"}, {"[B]"});
  ASSERT_EQ(New().size(), 2u);
  // Thrown once two of the results were handed over.
  IO.OnProgressChange = [](platform::TObject*, uint32_t progress, uint32_t level, uint32_t, uint32_t) {
    if (level == 7 && progress == 3) throw std::runtime_error("host failed");
  };
  EXPECT_FALSE(IO.CompareRegFiles(Text({"[A]"}), Text({"[B]"})));
  EXPECT_EQ(IO.LastError(), "host failed");
  EXPECT_TRUE(IO.NewKeyList().Empty());
  EXPECT_TRUE(IO.DeletedKeyList().Empty());
  EXPECT_TRUE(IO.ExistingKeyList().Empty());
}

}  // namespace
