// Event sounds, recent-file lists of the common dialogs, and the MUI cache.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
// The root key value that findings below HKEY_CURRENT_USER carry.
constexpr uint32_t kUser = 0x80000001u;
// The only files on the test machine; other paths used in the tests are missing.
const char* kFiles = "C:\\Windows\\Media\\ok.wav\nC:\\Docs\\here.txt\nC:\\Windows\\notepad.exe\n";
const std::string kMRU = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
const std::string kMUI = "\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache";
}  // namespace

// The walk starts at Schemes\Apps, so the missing file below Schemes\Names is not seen. The bare
// name gone.wav has no folder to check and passes; only the full path in B\.Current is reported.
TEST(SoundsAndAppeventsScan, TheSchemeTreeIsTraversedAtFixedProgress) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\A\.Current]
@="C:\\Windows\\Media\\ok.wav"
[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\B\.Current]
@="C:\\Windows\\Media\\gone.wav"
[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\B\.Default]
@="gone.wav"
[HKEY_CURRENT_USER\AppEvents\Schemes\Names\X]
@="C:\\gone\\elsewhere.wav"
)",
                 kFiles);
  const TScanLog log = RunScan({stSoundsAndAppevents});
  EXPECT_EQ(FindingRows(log, stSoundsAndAppevents),
            (std::vector<TFindingRow>{{kUser, "\\AppEvents\\Schemes\\Apps\\.Default\\B\\.Current", "",
                                       "C:\\Windows\\Media\\gone.wav", rtMissingFileOrFolder, etValueNameDelete}}));
  // The traversal is not divided into steps, so each of the three values it visits reports 100.
  EXPECT_EQ(ProgressRows(log, stSoundsAndAppevents),
            (std::vector<TProgressRow>{{100, "AppEvents\\Schemes\\Apps\\.Default\\A\\.Current"},
                                       {100, "AppEvents\\Schemes\\Apps\\.Default\\B\\.Current"},
                                       {100, "AppEvents\\Schemes\\Apps\\.Default\\B\\.Default"}}));
}

// Each character of MRUList names a value to check. In "xyzx" the x is missing and is reported
// twice because it occurs twice, y exists, and z names no value and is passed over. Without a
// list, or with a numeric one, the key's values are not looked at, although gone-a.txt is missing
// in both keys.
TEST(MRUAndHistoryListsScan, TheListIsReadCharacterByCharacter) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU\doc]
"x"="C:\\Docs\\gone-x.doc"
"y"="C:\\Docs\\here.txt"
"MRUList"="xyzx"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU\txt]
"a"="C:\\Docs\\here.txt"
"b"="C:\\Docs\\gone.txt"
"MRUList"="ba"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU\unlisted]
"a"="C:\\Docs\\gone-a.txt"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU\zz-numeric]
"a"="C:\\Docs\\gone-a.txt"
"MRUList"=dword:00000061
)",
                 kFiles);
  const TScanLog log = RunScan({stMRUAndHistoryLists});
  auto row = [](const std::string& list, const std::string& value, const std::string& data) {
    return TFindingRow{kUser, kMRU + "\\" + list, value, data, rtEntryMissingFile, etValueNameDelete};
  };
  EXPECT_EQ(FindingRows(log, stMRUAndHistoryLists),
            (std::vector<TFindingRow>{row("doc", "x", "C:\\Docs\\gone-x.doc"), row("doc", "x", "C:\\Docs\\gone-x.doc"),
                                      row("txt", "b", "C:\\Docs\\gone.txt")}));
  const std::string text = kMRU.substr(1) + "\\";
  // Progress counts the list keys, not the characters: four keys give steps of 25, including the
  // two whose lists cannot be read.
  EXPECT_EQ(ProgressRows(log, stMRUAndHistoryLists),
            (std::vector<TProgressRow>{
                {25, text + "doc"}, {50, text + "txt"}, {75, text + "unlisted"}, {100, text + "zz-numeric"}}));
  // The abort flag is read before each character: a repeat after the abort is not looked at.
  EXPECT_EQ(EventKinds(RunScan({stMRUAndHistoryLists}, 3)),
            (std::vector<std::string>{"begin", "progress", "found", "abort"}));
}

// The paths are in the value names. notepad.exe passes although its data names a missing file, and
// app.exe is reported although its data is harmless text. LangID is no path and gives no finding,
// but it still counts as a step.
TEST(MUICacheScan, TheValueNamesAreThePathsAndTheDataPlaysNoPart) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\ShellNoRoam\MUICache]
"LangID"=hex:09,04
"C:\\Windows\\notepad.exe"="C:\\gone\\ignored.exe"
"C:\\gone\\app.exe"="Notepad"
)",
                 kFiles);
  const TScanLog log = RunScan({stMUICache});
  // The data field of the finding stays empty, in line with the data not being used.
  EXPECT_EQ(
      FindingRows(log, stMUICache),
      (std::vector<TFindingRow>{{kUser, kMUI, "C:\\gone\\app.exe", "", rtMissingMUIReference, etValueNameDelete}}));
  const std::string text = kMUI.substr(1);
  // Three values, rounded to the nearest whole number: 33.3 gives 33, 66.7 gives 67, then 100.
  EXPECT_EQ(ProgressRows(log, stMUICache), (std::vector<TProgressRow>{{33, text}, {67, text}, {100, text}}));
}
