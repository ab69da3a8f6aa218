// Uninstall entries and the installed-programs cache.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
// The numeric value of HKEY_LOCAL_MACHINE. Both registry views tested here lie under this root, so
// Row fills it in for each expected finding.
constexpr uint32_t kMachine = 0x80000002u;
// One path per line: the single file the test machines are given. An uninstaller at this path
// counts as present, one under C:\gone as missing.
const char* kFiles = "C:\\Tools\\unins.exe\n";
// These four paths start with a backslash because findings report their keys that way. Progress
// texts lack it, so the tests compare those with substr(1) of the same constants.
const std::string kUninstall = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const std::string kUninstall32 = "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const std::string kCache = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache";
const std::string kCache32 = "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache";

// Value name and data stay empty because a finding of these scans covers a whole key, hence
// etKeyDelete; expected rows differ in key and reason alone.
TFindingRow Row(const std::string& key, TReasonType reason) { return {kMachine, key, "", "", reason, etKeyDelete}; }
}  // namespace

TEST(AddRemoveProgramsScan, MarkedEntriesNeedTheirUninstallerAndUnmarkedOnesASubkey) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\A-missing]
"UninstallString"="C:\\gone\\unins.exe"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\B-quiet-present]
"UninstallString"=""
"QuietUninstallString"="C:\\Tools\\unins.exe /S"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\C-quiet-missing]
"UninstallString"=""
"QuietUninstallString"="C:\\gone\\quiet.exe /S"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\D-system-component]
"SystemComponent"=dword:00000001
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\E-no-marker]
"DisplayName"="E"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\F-no-marker-with-subkey\Sub]
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\F-no-marker-with-subkey]
"DisplayName"="F"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\G-number]
"UninstallString"=dword:00000005
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\H-name-contains-marker]
"OldQuietUninstallStringX"="C:\\gone\\x.exe"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\I-empty]
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\J-lower-case-marker]
"uninstallstring"="C:\\gone\\j.exe"
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\W-missing]
"UninstallString"="\"C:\\gone\\w.exe\""
)",
                 kFiles);
  const TScanLog log = RunScan({stAddRemovePrograms});
  // Rows are compared in order: native entries by key name first, then the Wow6432Node ones. J
  // shows that the case of a marker's name does not matter.
  EXPECT_EQ(FindingRows(log, stAddRemovePrograms), (std::vector<TFindingRow>{
                                                       Row(kUninstall + "\\A-missing", rtRequiredUninstall),
                                                       Row(kUninstall + "\\C-quiet-missing", rtRequiredUninstall),
                                                       Row(kUninstall + "\\E-no-marker", rtUninstall),
                                                       Row(kUninstall + "\\I-empty", rtUninstall),
                                                       Row(kUninstall + "\\J-lower-case-marker", rtRequiredUninstall),
                                                       Row(kUninstall32 + "\\W-missing", rtRequiredUninstall),
                                                   }));
  const auto progress = ProgressRows(log, stAddRemovePrograms);
  // Ten native entries and one 32-bit entry make eleven steps, since entries that are not reported
  // count too. The check is fatal because the lines below index up to 10.
  ASSERT_EQ(progress.size(), 11u);
  // Each view fills half of the scale: the first of ten native entries gives 50 * 1 / 10 = 5, the
  // tenth gives 50, and the lone 32-bit entry 50 + 50 * 1 / 1 = 100.
  EXPECT_EQ(progress[0], (TProgressRow{5, kUninstall.substr(1) + "\\A-missing"}));
  EXPECT_EQ(progress[9].Current, 50);
  EXPECT_EQ(progress[10], (TProgressRow{100, kUninstall32.substr(1) + "\\W-missing"}));
}

// Names are matched without regard to case, so the cached "native" is covered by "Native". A match
// in the other view does not help: Only32 is reported from the native cache and Native from the
// 32-bit one.
TEST(ARPCacheScan, ACachedEntryNeedsAnUninstallEntryOfTheSameView) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Native]
"UninstallString"="C:\\Tools\\unins.exe"
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Only32]
"UninstallString"="C:\\Tools\\unins.exe"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Management\ARPCache\native]
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Management\ARPCache\Only32]
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Management\ARPCache\Nowhere]
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\App Management\ARPCache\Only32]
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\App Management\ARPCache\Native]
)",
                 kFiles);
  const TScanLog log = RunScan({stARPCache});
  EXPECT_EQ(FindingRows(log, stARPCache), (std::vector<TFindingRow>{
                                              Row(kCache + "\\Nowhere", rtRequiredUninstall),
                                              Row(kCache + "\\Only32", rtRequiredUninstall),
                                              Row(kCache32 + "\\Native", rtRequiredUninstall),
                                          }));
  // Three native entries share the first 50 points, rounded to the nearest whole: 16.7 gives 17,
  // 33.3 gives 33, then 50. The two 32-bit entries add 25 each.
  EXPECT_EQ(ProgressRows(log, stARPCache), (std::vector<TProgressRow>{
                                               {17, kCache.substr(1) + "\\native"},
                                               {33, kCache.substr(1) + "\\Nowhere"},
                                               {50, kCache.substr(1) + "\\Only32"},
                                               {75, kCache32.substr(1) + "\\Native"},
                                               {100, kCache32.substr(1) + "\\Only32"},
                                           }));
}

// The native view has no Uninstall key to compare with, so its Gone is not reported. The 32-bit
// view has one that lists just Other, so the same name is reported there.
TEST(ARPCacheScan, WithoutAnUninstallKeyNothingOfThatViewIsReported) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Management\ARPCache\Gone]
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Other]
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\App Management\ARPCache\Gone]
)",
                 kFiles);
  const TScanLog log = RunScan({stARPCache});
  EXPECT_EQ(FindingRows(log, stARPCache), (std::vector<TFindingRow>{Row(kCache32 + "\\Gone", rtRequiredUninstall)}));
  // Both cached entries still raise progress, including the one in the view that yields no
  // finding.
  EXPECT_EQ(ProgressRows(log, stARPCache).size(), 2u);
}
