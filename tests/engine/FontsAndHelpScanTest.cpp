// Installed fonts and help files.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
// Checks that the scans of installed fonts and help files report registry values whose file is
// gone. The tests pair registry text with a small shared file list in a TTestMachine, then compare
// findings, progress percentages or the bare order of events. Which keys are read depends on the
// Windows version for fonts and on 32 or 64 bits for help files, so some tests also pass a machine
// profile.
constexpr uint32_t kMachine = 0x80000002u;
// One path per line. The tests rely as much on what is absent here, such as gone.ttf or the folder
// C:\NoSuch, as on what is present.
const char* kFiles =
    "C:\\Windows\\Fonts\\arial.ttf\nC:\\Windows\\Fonts\\full.ttf\nC:\\Other\\here.ttf\nC:\\Windows\\Help\\present.hlp\n"
    "C:\\Windows\\Help\\present2.hlp\n";
// The scan reports the key with a lower-case fonts although the registry texts spell it Fonts, and
// rows are compared by exact text.
const std::string kFonts = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\fonts";
const std::string kFontsNT = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\fonts";
// There is no key line here, so the same values can go under either fonts key. The leading line
// break ends the key line that a test puts in front.
const char* kFontValues = R"(
"Arial"="arial.ttf"
"Gone"="gone.ttf"
"Full"="C:\\Windows\\Fonts\\full.ttf"
"Elsewhere"="C:\\Other\\here.ttf"
"FullGone"="C:\\Other\\gone.ttf"
"ExpandedGone"=str(2):"%windir%\\Fonts\\expanded.ttf"
"Number"=dword:00000001
)";
TFindingRow FontRow(const std::string& key, const std::string& value, const std::string& data) {
  return {kMachine, key, value, data, rtFileIsAassociated, etValueNameDelete};
}
}  // namespace

TEST(WindowsFontsScan, AFontIsLookedForAsWrittenThenInTheFontsFolder) {
  TTestMachine m("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts]" + std::string(kFontValues),
                 kFiles);
  const TScanLog log = RunScan({stWindowsFonts});
  // Number is a dword and gives no finding. ExpandedGone is reported with its %windir% text as
  // stored, not expanded.
  EXPECT_EQ(FindingRows(log, stWindowsFonts),
            (std::vector<TFindingRow>{
                FontRow(kFonts, "Gone", "gone.ttf"),
                // A full path is not looked for again under the fonts folder, where it would hold two drives.
                FontRow(kFonts, "FullGone", "C:\\Other\\gone.ttf"),
                FontRow(kFonts, "ExpandedGone", "%windir%\\Fonts\\expanded.ttf"),
            }));
  const auto progress = ProgressRows(log, stWindowsFonts);
  // All seven values raise progress, the unreported ones too; the first stands at 100 / 7, rounded
  // to 14. The size is asserted because index 6 is read below.
  ASSERT_EQ(progress.size(), 7u);
  EXPECT_EQ(progress[0], (TProgressRow{14, kFonts.substr(1) + "\\Arial"}));
  EXPECT_EQ(progress[6], (TProgressRow{100, kFonts.substr(1) + "\\Number"}));
}

TEST(WindowsFontsScan, TheFontKeyFollowsTheWindowsVersion) {
  // Each key lists one missing font under a name of its own, so the finding tells which key was
  // read.
  const std::string both =
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n"
      "\"NT\"=\"ntgone.ttf\"\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts]\n"
      "\"Win\"=\"wingone.ttf\"\n";
  struct TCase {
    const char* Version;  // major, minor
    std::string Key, Value;
  };
  const TCase cases[] = {
      {R"("major":5,"minor":1)", kFontsNT, "NT"},  // xp
      {R"("major":5,"minor":0)", kFontsNT, "NT"},  // 2000
      {R"("major":6,"minor":0)", kFonts, "Win"},   // vista
      {R"("major":6,"minor":1)", kFonts, "Win"},   // win7
      {R"("major":10,"minor":0)", kFonts, "Win"},  // a version without a name
  };
  for (const TCase& c : cases) {
    TTestMachine m(both, kFiles,
                   std::string(R"({"version":{)") + c.Version +
                       R"(},"environment":{"windir":"C:\\Windows"},"drives":[{"root":"C:\\"}]})");
    const auto found = FindingRows(RunScan({stWindowsFonts}), stWindowsFonts);
    // Exactly one finding also shows that the other key was left unread; the assertion guards the
    // reads of found[0].
    ASSERT_EQ(found.size(), 1u) << c.Version;
    EXPECT_EQ(found[0].Key, c.Key) << c.Version;
    EXPECT_EQ(found[0].Value, c.Value) << c.Version;
  }
  // On Windows 7 the list under Windows NT alone is not read: the category raises nothing.
  TTestMachine m(
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]" + std::string(kFontValues),
      kFiles);
  EXPECT_EQ(EventKinds(RunScan({stWindowsFonts})), (std::vector<std::string>{"begin", "end"}));
}

TEST(HelpAndResourcesScan, EachHelpFileIsLookedForInItsFolderAcrossFourKeys) {
  // The value relative.hlp, whose folder has no drive, and the dword number.hlp give no finding
  // but still raise progress.
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\Help]
"present.hlp"="C:\\Windows\\Help"
"present2.hlp"="C:\\Windows\\Help\\"
"gone.hlp"="C:\\Windows\\Help"
"gone2.hlp"="C:\\Windows\\Help\\"
"nofolder.hlp"="C:\\NoSuch"
"relative.hlp"="Help"
"number.hlp"=dword:00000001
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\Help]
"w.hlp"="C:\\NoSuch"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\Html Help]
"h.chm"="C:\\NoSuch"
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\Html Help]
"wh.chm"="C:\\NoSuch"
)",
                 kFiles);
  const TScanLog log = RunScan({stHelpAndResources});
  auto row = [](const std::string& key, const std::string& value, const std::string& data) {
    return TFindingRow{kMachine, "\\SOFTWARE\\" + key, value, data, rtMissingHelpFile, etValueNameDelete};
  };
  EXPECT_EQ(FindingRows(log, stHelpAndResources),
            (std::vector<TFindingRow>{
                row("Microsoft\\Windows\\Help", "gone.hlp", "C:\\Windows\\Help"),
                // Joined without a doubled backslash, which would make the path unjudged.
                row("Microsoft\\Windows\\Help", "gone2.hlp", "C:\\Windows\\Help\\"),
                row("Microsoft\\Windows\\Help", "nofolder.hlp", "C:\\NoSuch"),
                row("Wow6432Node\\Microsoft\\Windows\\Help", "w.hlp", "C:\\NoSuch"),
                row("Microsoft\\Windows\\Html Help", "h.chm", "C:\\NoSuch"),
                row("Wow6432Node\\Microsoft\\Windows\\Html Help", "wh.chm", "C:\\NoSuch"),
            }));
  std::vector<int> currents;
  for (const auto& p : ProgressRows(log, stHelpAndResources)) currents.push_back(p.Current);
  // The four keys get 25 points each, shared among their values. The first key has seven, so its
  // steps are 25 / 7: 3.57 becomes 4, 7.14 becomes 7, and the seventh lands on 25. The other keys
  // hold one value each and take a whole span at once.
  EXPECT_EQ(currents, (std::vector<int>{4, 7, 11, 14, 18, 21, 25, 50, 75, 100}));
  EXPECT_EQ(ProgressRows(log, stHelpAndResources)[7].Text, "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\Help\\w.hlp");
}

TEST(HelpAndResourcesScan, On32BitTwoKeysShareTheSpanAndAnAbortSkipsTheSecond) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\Help]
"a.hlp"="C:\\NoSuch"
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\Help]
"w.hlp"="C:\\NoSuch"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\Html Help]
"h.chm"="C:\\NoSuch"
)",
                 kFiles, R"({"version":{"major":6,"minor":1},"win64":false,"drives":[{"root":"C:\\"}]})");
  // With win64 false the Wow6432Node key is not walked, so w.hlp raises no progress and the two
  // remaining keys get 50 points each.
  EXPECT_EQ(ProgressRows(RunScan({stHelpAndResources}), stHelpAndResources),
            (std::vector<TProgressRow>{{50, "SOFTWARE\\Microsoft\\Windows\\Help\\a.hlp"},
                                       {100, "SOFTWARE\\Microsoft\\Windows\\Html Help\\h.chm"}}));
  // begin, progress, found: the host aborts and the Html Help key is not walked.
  EXPECT_EQ(EventKinds(RunScan({stHelpAndResources}, 3)),
            (std::vector<std::string>{"begin", "progress", "found", "abort"}));
}
