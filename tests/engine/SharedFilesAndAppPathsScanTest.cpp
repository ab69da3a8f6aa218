// Shared-file counters and registered application paths.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
constexpr uint32_t kMachine = 0x80000002u;
// Everything below C:\gone is missing because it is not listed here.
const char* kFiles = "C:\\Windows\\System32\\used.dll\nC:\\Tools\\bare.exe\nC:\\Tools\\full.exe\n";
// The native and the 32-bit view of the same key. Findings name the view they came from, so the
// tests need both spellings.
const std::string kShared = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const std::string kShared32 = "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const std::string kAppPaths = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
}  // namespace

TEST(SharedProgramsScan, CountersOfZeroAreUnusedAndOthersNeedTheirFile) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\Windows\\System32\\used.dll"=dword:00000000
"C:\\gone\\zero.dll"=dword:00000000
"C:\\gone\\three.dll"=dword:00000003
"C:\\Tools\\full.exe"=dword:00000003
"C:\\gone\\text.dll"="7"
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\gone\\bytes.dll"=hex:05,00,00,00
)",
                 kFiles);
  const TScanLog log = RunScan({stSharedPrograms});
  // The string "7" and the binary counter both appear as "1": the stored content is not converted,
  // a fixed 1 takes its place.
  EXPECT_EQ(FindingRows(log, stSharedPrograms),
            (std::vector<TFindingRow>{
                // A counter of 0 is reported whether or not its file is there.
                {kMachine, kShared, "C:\\Windows\\System32\\used.dll", "0", rtNotInUse, etValueNameDelete},
                {kMachine, kShared, "C:\\gone\\zero.dll", "0", rtNotInUse, etValueNameDelete},
                {kMachine, kShared, "C:\\gone\\three.dll", "3", rtMissingSharedFile, etValueNameDelete},
                // A counter that is not a number counts as 1.
                {kMachine, kShared, "C:\\gone\\text.dll", "1", rtMissingSharedFile, etValueNameDelete},
                {kMachine, kShared32, "C:\\gone\\bytes.dll", "1", rtMissingSharedFile, etValueNameDelete},
            }));
  // The text is the key alone, for every value.
  const std::string text = kShared.substr(1), text32 = kShared32.substr(1);
  // Each view has half of the span. The five native values advance by 50 / 5 = 10 up to 50, and
  // the single 32-bit value goes straight to 100.
  EXPECT_EQ(ProgressRows(log, stSharedPrograms),
            (std::vector<TProgressRow>{{10, text}, {20, text}, {30, text}, {40, text}, {50, text}, {100, text32}}));
}

// One key for each case. For bare.exe the default joined to Path gives C:\Tools\bare.exe, which
// exists, so nothing is reported. A key without a default gives no finding even though its Path
// folder is missing, and numeric values are not read as paths.
TEST(SoftwareLocationsScan, TheDefaultIsJoinedToPathOnlyWhenItIsTheBareFileName) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\bare.exe]
@="bare.exe"
"Path"="C:\\Tools"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\BARE2.EXE]
@="bare2.exe"
"Path"="C:\\Tools\\"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\full.exe]
@="C:\\Other\\full.exe"
"Path"="C:\\Tools"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\nodefault.exe]
"Path"="C:\\gone"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\numeric.exe]
@=dword:00000001
"Path"=dword:00000001
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\App Paths\old.exe]
@="C:\\Program Files (x86)\\Old\\old.exe"
)",
                 kFiles);
  const TScanLog log = RunScan({stSoftwareLocations});
  // The empty value name stands for the key's default value. The data is the path that was judged,
  // so for BARE2.EXE it is the joined path and not the stored text.
  EXPECT_EQ(FindingRows(log, stSoftwareLocations),
            (std::vector<TFindingRow>{
                // Joined without doubling the folder's backslash, then judged as one path.
                {kMachine, kAppPaths + "\\BARE2.EXE", "", "C:\\Tools\\bare2.exe", rtIndicatedFile, etKeyDelete},
                // A full path is judged alone; the folder beside it plays no part.
                {kMachine, kAppPaths + "\\full.exe", "", "C:\\Other\\full.exe", rtIndicatedFile, etKeyDelete},
                {kMachine, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\old.exe", "",
                 "C:\\Program Files (x86)\\Old\\old.exe", rtIndicatedFile, etKeyDelete},
            }));
  const auto progress = ProgressRows(log, stSoftwareLocations);
  // Five native keys and one 32-bit key, each with one event whether or not it has a finding. The
  // size is asserted because the lines below index up to 5.
  ASSERT_EQ(progress.size(), 6u);
  EXPECT_EQ(progress[0], (TProgressRow{10, kAppPaths.substr(1) + "\\bare.exe"}));
  // The fifth native key ends the first half: 5 * 10 = 50.
  EXPECT_EQ(progress[4], (TProgressRow{50, kAppPaths.substr(1) + "\\numeric.exe"}));
  EXPECT_EQ(progress[5].Current, 100);
}

// With win64 set to false there is no second view to share the span with, so two values step by
// 100 / 2 = 50. The Wow6432Node key is in the registry on purpose: c.dll is missing as well and
// must not be reported.
TEST(SharedProgramsScan, On32BitOnlyTheNativeKeyIsWalkedAcrossTheWholeSpan) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\gone\\a.dll"=dword:00000001
"C:\\gone\\b.dll"=dword:00000001
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\gone\\c.dll"=dword:00000001
)",
                 kFiles, R"({"version":{"major":6,"minor":1},"win64":false,"drives":[{"root":"C:\\"}]})");
  const TScanLog log = RunScan({stSharedPrograms});
  EXPECT_EQ(FindingRows(log, stSharedPrograms).size(), 2u);
  const auto progress = ProgressRows(log, stSharedPrograms);
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0].Current, 50);
  EXPECT_EQ(progress[1].Current, 100);
}

// The abort comes with the finding for a.dll. Neither b.dll in the same key nor c.dll in the
// 32-bit view is reached, and the category closes with "abort" instead of "end".
TEST(SharedProgramsScan, AbortEndsTheWalkAndTheOtherView) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\gone\\a.dll"=dword:00000001
"C:\\gone\\b.dll"=dword:00000001
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\gone\\c.dll"=dword:00000001
)",
                 kFiles);
  const TScanLog log = RunScan({stSharedPrograms}, 3);  // begin, progress, found: abort
  EXPECT_EQ(EventKinds(log), (std::vector<std::string>{"begin", "progress", "found", "abort"}));
}
