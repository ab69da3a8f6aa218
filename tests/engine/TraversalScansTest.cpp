// The files-and-folders walks and the registry integrity check, through small registries.
#include <gtest/gtest.h>

#include "engine/ScanHarness.h"

using namespace engine;
using namespace testing_support;

namespace {
// The last path ends in a backslash and is a folder, which the shell folder test needs for
// Personal.
const char* kFiles = "C:\\Windows\\notepad.exe\nC:\\Windows\\System32\\shell32.dll\nC:\\Users\\User\\Documents\\\n";
}

// SOFTWARE\Classes and SYSTEM are on the built-in exclusion list, so the missing files below them
// must not show up. Within Acme\Tools only a string with a full path is judged: the number, the
// bytes and the bare name pass.
TEST(TraversalScans, MachineWalkSkipsListedSubtreesAndReportsMissingPaths) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Thing]
"v"="C:\\gone\\classes.dll"
[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Services\X]
"v"="C:\\gone\\system.sys"
[HKEY_LOCAL_MACHINE\SOFTWARE\Acme\Tools]
"present"="C:\\Windows\\notepad.exe"
"gone"="C:\\gone\\tool.exe"
"number"=dword:00000001
"bytes"=hex:43,3a,5c
"bare"="missing.exe"
)",
                 kFiles);
  const TScanLog log = RunScan({stFilesAndFoldersHKLM});
  const auto found = log.Found();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Found.RootKey, 0x80000002u);
  EXPECT_EQ(found[0].Key(), "\\SOFTWARE\\Acme\\Tools");
  EXPECT_EQ(found[0].Value(), "gone");
  EXPECT_EQ(found[0].Data(), "C:\\gone\\tool.exe");
  EXPECT_EQ(found[0].Found.Reason, rtMissingFileOrFolder);
  EXPECT_EQ(found[0].Found.ErrorType, etValueNameDelete);
  bool sawTools = false;
  for (const auto& p : log.Progress()) {
    EXPECT_EQ(p.Current, 100);
    // The excluded subtrees must be absent from the progress texts as well, which shows that they
    // are not visited at all rather than visited without a finding.
    EXPECT_EQ(p.Text.rfind("SOFTWARE\\Classes", 0), std::string::npos) << p.Text;
    EXPECT_EQ(p.Text.rfind("SYSTEM", 0), std::string::npos) << p.Text;
    sawTools = sawTools || p.Text == "SOFTWARE\\Acme\\Tools";
  }
  // Guards against an empty progress list, with which the checks in the loop would pass without
  // testing anything.
  EXPECT_TRUE(sawTools);
}

// An entry applies as soon as its text occurs in a key's path; the key need not be equal to it.
// RunOnce and Runner are both left out for that reason, and of the three missing files only the
// one below Software\Other is reported.
TEST(TraversalScans, AKeyWhosePathContainsAnEntryIsSkippedToo) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\RunOnce]
"x"="C:\\gone\\once.exe"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Runner]
"x"="C:\\gone\\runner.exe"
[HKEY_CURRENT_USER\Software\Other]
"x"="C:\\gone\\other.exe"
)",
                 kFiles);
  const auto found = RunScan({stFilesAndFoldersHKCU}).Found();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Key(), "\\Software\\Other");
}

// Three keys below the root share the span: 33, 67 and 100 after rounding. ControlSet001 raises
// neither progress nor a finding, so the third of the three events belongs to CurrentControlSet.
TEST(TraversalScans, UsersWalkSplitsProgressByProfileAndSeesOnlyTheCurrentControlSet) {
  TTestMachine m(R"(
[HKEY_USERS\S-1-5-18\Software]
"a"="C:\\gone\\a.exe"
[HKEY_USERS\S-1-5-19\Software]
"b"="C:\\gone\\b.exe"
[HKEY_USERS\SYSTEM\ControlSet001]
"c"="C:\\gone\\old-control-set.exe"
[HKEY_USERS\SYSTEM\CurrentControlSet]
"d"="C:\\gone\\current.exe"
)",
                 kFiles);
  const TScanLog log = RunScan({stFilesAndFoldersHKU});
  std::vector<int> currents;
  for (const auto& p : log.Progress()) currents.push_back(p.Current);
  EXPECT_EQ(currents, (std::vector<int>{33, 67, 100}));
  const auto found = log.Found();
  ASSERT_EQ(found.size(), 3u);
  // A key named SYSTEM right below the root is seen only through its CurrentControlSet.
  EXPECT_EQ(found[2].Key(), "\\SYSTEM\\CurrentControlSet");
}

// On version 5.0 the walk ends at Wow6432Node instead of stepping over it. Zeta comes later in the
// order and is lost too, which is what sets a stop apart from a skip. The default machine reports
// all three keys.
TEST(TraversalScans, Windows2000StopsAtWow6432Node) {
  const char* reg = R"(
[HKEY_CURRENT_USER\Software\Alpha]
"x"="C:\\gone\\alpha.exe"
[HKEY_CURRENT_USER\Software\Wow6432Node]
"x"="C:\\gone\\wow.exe"
[HKEY_CURRENT_USER\Software\Zeta]
"x"="C:\\gone\\zeta.exe"
)";
  {
    TTestMachine m(reg, kFiles, R"({"version":{"major":5,"minor":0},"drives":[{"root":"C:\\"}]})");
    const auto found = RunScan({stFilesAndFoldersHKCU}).Found();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Key(), "\\Software\\Alpha");
  }
  TTestMachine m(reg, kFiles);
  EXPECT_EQ(RunScan({stFilesAndFoldersHKCU}).Found().size(), 3u);
}

// The abort arrives several levels down, in A\B\C. The second value there, the sibling D and the
// later key Z all have missing files, so any level that went on would add events. The HKLM
// category that was also requested does not even begin.
TEST(TraversalScans, AbortDeepInASubtreeStopsEveryLevel) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\Software\A\B\C]
"one"="C:\\gone\\1.exe"
"two"="C:\\gone\\2.exe"
[HKEY_CURRENT_USER\Software\A\B\D]
"x"="C:\\gone\\3.exe"
[HKEY_CURRENT_USER\Software\Z]
"x"="C:\\gone\\4.exe"
)",
                 kFiles);
  // Events: begin, progress (one), found (one): abort on that finding.
  const TScanLog log = RunScan({stFilesAndFoldersHKCU, stFilesAndFoldersHKLM}, 3);
  // Four events in all: begin, progress, found and the closing abort.
  ASSERT_EQ(log.Events.size(), 4u);
  EXPECT_EQ(log.Events[2].Kind, "found");
  EXPECT_EQ(log.Events[2].Key(), "\\Software\\A\\B\\C");
  EXPECT_EQ(log.Events[3].Kind, "abort");
}

// Here the bare name missing.exe is reported, while the file walks let such names pass. OnThePath
// holds a bare name as well, but notepad.exe is found in the Windows folder. Personal passes once
// its variable is expanded, and the number is not judged.
TEST(RegistryIntegrity, ShellFoldersAreJudgedWithoutTheBareNameAllowance) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders]
"Personal"=str(2):"%USERPROFILE%\\Documents"
"Bare"="missing.exe"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders]
"Gone"="C:\\Users\\User\\Gone"
"Number"=dword:00000005
"OnThePath"="notepad.exe"
)",
                 kFiles);
  // The checked category is the middle one of three, so that its share of the overall progress can
  // be seen.
  const TScanLog log = RunScan({stObsoleteSoftware, stRegistryIntegrity, stMUICache});
  std::vector<std::pair<int, std::string>> progress;
  for (const auto& p : log.Progress())
    if (p.Category == stRegistryIntegrity) {
      progress.emplace_back(p.Current, p.Text);
      // The overall progress after two of three categories: 200 / 3 is 66.7, rounded to 67.
      EXPECT_EQ(p.Total, 67);
    }
  // The two keys have half of the span each. Two values in the first give 25 and 50; three in the
  // second add 16.7 each, giving 67, 83 and 100. The 67 here is the category's own position and
  // only happens to equal the total.
  EXPECT_EQ(progress, (std::vector<std::pair<int, std::string>>{
                          {25, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\Personal"},
                          {50, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\Bare"},
                          {67, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\Gone"},
                          {83, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\Number"},
                          {100, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\OnThePath"}}));
  // Findings are taken from all three categories, so the count of two also shows that the other
  // two categories reported nothing.
  const auto found = log.Found();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].Value(), "Bare");
  EXPECT_EQ(found[0].Found.Reason, rtEntryMissingFolder);
  EXPECT_EQ(found[0].Found.ErrorType, etValueNameDelete);
  EXPECT_EQ(found[1].Value(), "Gone");
  EXPECT_EQ(found[1].Key(), "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
}
