// Start menu order entries and startup programs.
#include <gtest/gtest.h>

#include "engine/ScanHarness.h"

using namespace engine;
using namespace testing_support;

namespace {
// The entries combine two questions: whether the key has an Order value, and whether a menu folder
// of the same relative path exists. Suite has subkeys and is therefore not a leaf.
const char* kMenu = R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\MenuOrder\Start Menu2\Programs\UserOnly]
"Order"=hex:08
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\MenuOrder\Start Menu2\Programs\NoOrder]
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\MenuOrder\Start Menu2\Programs\Gone]
"Order"=hex:08
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\MenuOrder\Start Menu2\Programs\Suite\Tools]
"Order"=hex:08
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\MenuOrder\Start Menu2\Programs\Suite\Old]
)";
// A trailing backslash marks a folder. UserOnly exists only in the user's profile, NoOrder and
// Suite\Tools only in the common one, so both places must be searched. Gone and Suite\Old exist in
// neither.
const char* kFiles =
    "C:\\Users\\User\\Start Menu\\Programs\\UserOnly\\\nC:\\ProgramData\\Start Menu\\Programs\\NoOrder\\\n"
    "C:\\ProgramData\\Start Menu\\Programs\\Suite\\Tools\\\nC:\\Windows\\notepad.exe\n";
const std::string kBase = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Start Menu2\\Programs";
}  // namespace

// The folder is judged before the value: Suite\Old lacks both and gets the folder reason, while
// NoOrder has its folder and is reported for the missing value. Suite itself gives no finding,
// although it has no Order value either.
TEST(StartMenuScan, LeavesAreJudgedUnderEitherProfileWithTheirRelativePath) {
  TTestMachine m(kMenu, kFiles);
  const TScanLog log = RunScan({stStartMenu});
  std::vector<std::pair<std::string, TReasonType>> found;
  for (const auto& f : log.Found()) {
    EXPECT_EQ(f.Found.RootKey, 0x80000001u);
    // Cutting off the common base leaves the relative path, which is the same path that is looked
    // up in the profiles.
    found.emplace_back(f.Key().substr(kBase.size()), f.Found.Reason);
  }
  EXPECT_EQ(found, (std::vector<std::pair<std::string, TReasonType>>{
                       {"\\Gone", rtStartMenuFolder}, {"\\NoOrder", rtNoData}, {"\\Suite\\Old", rtStartMenuFolder}}));
  // Each call counts its own entries; the nested call's events come before the next top-level name.
  std::vector<int> currents;
  for (const auto& p : log.Progress()) currents.push_back(p.Current);
  // Four top-level names step by 25: Gone 25, NoOrder 50, Suite 75. The nested call for Suite then
  // counts its own two keys as 50 and 100, and UserOnly follows with 100, so the numbers may go
  // down in between.
  EXPECT_EQ(currents, (std::vector<int>{25, 50, 75, 50, 100, 100}));
}

// The same registry is scanned on a 64-bit and on a 32-bit machine. Arguments and quotes are
// removed before the file is looked up, so "Fine" passes and "Gone" is reported. Empty and numeric
// values give no finding.
TEST(StartupPrograms, RunKeysByViewWithValueFindings) {
  const char* reg = R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run]
"Empty"=""
"Fine"="C:\\Windows\\notepad.exe /min"
"Gone"="\"C:\\gone\\app.exe\" -tray"
"Number"=dword:00000001
[HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Run]
"Gone32"="C:\\gone\\app32.exe"
)";
  {
    TTestMachine m(reg, kFiles);
    const auto found = RunScan({stStartupPrograms}).Found();
    // One finding from the user's key and one from the machine's 32-bit key.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Key(), "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    EXPECT_EQ(found[0].Value(), "Gone");
    EXPECT_EQ(found[0].Found.Reason, rtMissingProgram);
    EXPECT_EQ(found[0].Found.ErrorType, etValueNameDelete);
    EXPECT_EQ(found[1].Found.RootKey, 0x80000002u);
    EXPECT_EQ(found[1].Value(), "Gone32");
  }
  TTestMachine m(reg, kFiles, R"({"win64":false,"environment":{"windir":"C:\\Windows"},"drives":[{"root":"C:\\"}]})");
  const TScanLog log = RunScan({stStartupPrograms});
  // Without the 64-bit setting the Wow6432Node key is not read, so Gone32 drops out and one
  // finding is left.
  ASSERT_EQ(log.Found().size(), 1u);
  std::vector<int> currents;
  for (const auto& p : log.Progress()) currents.push_back(p.Current);
  // The user's key covers the first half, 50 / 4 = 12.5 for each value. The halves go to the even
  // neighbour: 12.5 becomes 12 and 37.5 becomes 38.
  EXPECT_EQ(currents, (std::vector<int>{12, 25, 38, 50}));
}
