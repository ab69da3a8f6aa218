// The file extensions scan: per-user extension entries that hold nothing.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
// Checks which per-user extension entries the scan proposes to delete and how it reports its way
// through them. Each test loads a registry text into a TTestMachine, runs the scan and turns the
// log into rows that are compared whole, so an extra, missing or reordered row fails. RunScan is
// handed no machine, so a test keeps its own in scope around the call.
constexpr uint32_t kUser = 0x80000001u;
// Findings give the key with a leading backslash, progress texts give it without one.
const std::string kExts = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";
}  // namespace

// An entry's own default value is enough to keep it (.d-default-only), and an open-with value
// counts even with no data (.e-progids). A value under another subkey, such as UserChoice, does
// not count. DDECACHE and openWithList hold nothing either, yet are left out of the findings.
TEST(FileExtensionsScan, AnEntryIsFilledByValuesOfItsOwnOrOfItsOpenWithKeys) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.a-openwithlist\OpenWithList]
"a"="notepad.exe"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.b-bare]
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.c-empty-lists\OpenWithList]
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.c-empty-lists\OpenWithProgids]
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.d-default-only]
@="x"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.e-progids\OpenWithProgids]
"txtfile"=hex(0):
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.f-other-subkey\UserChoice]
"Progid"="txtfile"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.g-list-default-only\OpenWithList]
@="x"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\DDECACHE]
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\openWithList]
)");
  const TScanLog log = RunScan({stFileExtensions});
  EXPECT_EQ(FindingRows(log, stFileExtensions),
            (std::vector<TFindingRow>{
                {kUser, kExts + "\\.b-bare", "", "", rtNoData, etKeyDelete},
                {kUser, kExts + "\\.c-empty-lists", "", "", rtNoData, etKeyDelete},
                {kUser, kExts + "\\.f-other-subkey", "", "", rtNoData, etKeyDelete},
                // An open-with list holding only its default value names no program.
                {kUser, kExts + "\\.g-list-default-only", "", "", rtNoData, etKeyDelete},
            }));
  // Every entry raises progress, the ones never reported included.
  EXPECT_EQ(ProgressRows(log, stFileExtensions).size(), 9u);
}

TEST(FileExtensionsScan, ProgressComesForEveryEntryWithItsPath) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.1]
@="x"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.2]
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.3]
"y"="z"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\ddecache]
)");
  // The registry text holds nothing for stMUICache, so that category adds just the first begin and
  // end pair to the events.
  const TScanLog log = RunScan({stMUICache, stFileExtensions});
  const std::string text = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
  // Four entries give steps of 100 / 4. The ddecache key counts as one of them, though it is never
  // a finding.
  EXPECT_EQ(
      ProgressRows(log, stFileExtensions),
      (std::vector<TProgressRow>{{25, text + ".1"}, {50, text + ".2"}, {75, text + ".3"}, {100, text + "ddecache"}}));
  for (const auto& p : log.Progress()) EXPECT_EQ(p.Total, 100);
  // Progress comes before the entry is judged.
  EXPECT_EQ(EventKinds(log), (std::vector<std::string>{"begin", "end", "begin", "progress", "progress", "found",
                                                       "progress", "progress", "end"}));
}
