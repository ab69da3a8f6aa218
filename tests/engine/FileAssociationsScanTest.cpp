// The file associations scan: both passes, on a small classes root.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
const char* kFiles = "C:\\Windows\\notepad.exe\nC:\\Windows\\System32\\shell32.dll\n";
// With win64 false, classes registered under Wow6432Node do not count, which makes {WOW} an
// unknown class in the first test.
const char* kProfile32 = R"({"version":{"major":6,"minor":1},"win64":false,"environment":{"windir":"C:\\Windows"},)"
                         R"("systemDirectory":"C:\\Windows\\system32","drives":[{"root":"C:\\"}]})";

// Keeps this category's findings under HKEY_CLASSES_ROOT (0x80000000); the second test also runs
// the custom controls scan, whose rows must not mix in.
std::vector<TKeyRow> Brief(const TScanLog& log) { return KeyRows(log, stFileAssociations, 0x80000000u); }

// Two extensions share txtfile, so its findings come twice. A handler's class is the key's own
// name for {REG}, which has no default value, and the default value for Named. Blank has a default
// that is empty, which is a finding of its own kind.
const char* kClasses = R"(
[HKEY_CLASSES_ROOT\.txt]
@="txtfile"
[HKEY_CLASSES_ROOT\.log]
@="txtfile"
[HKEY_CLASSES_ROOT\.gone]
@="NoSuchProgId"
[HKEY_CLASSES_ROOT\.cmd\shell\command]
[HKEY_CLASSES_ROOT\EmptyClass\Sub]
[HKEY_CLASSES_ROOT\BadClass\CLSID]
@="{UNREGISTERED}"
"x"="keeps it from being empty"
[HKEY_CLASSES_ROOT\CLSID\{REG}]
@="registered"
[HKEY_CLASSES_ROOT\Wow6432Node\CLSID\{WOW}]
@="registered in the 32-bit view"
[HKEY_CLASSES_ROOT\txtfile]
@="Text"
[HKEY_CLASSES_ROOT\txtfile\DefaultIcon]
@="C:\\gone\\icon.ico"
[HKEY_CLASSES_ROOT\txtfile\shell\open\command]
@="C:\\Windows\\notepad.exe %1"
[HKEY_CLASSES_ROOT\txtfile\shell\print\command]
@="C:\\gone\\print.exe %1"
[HKEY_CLASSES_ROOT\txtfile\shell\drop\DropTarget]
"CLSID"="{WOW}"
[HKEY_CLASSES_ROOT\txtfile\shell\bare]
[HKEY_CLASSES_ROOT\txtfile\shell\emptycmd\command]
[HKEY_CLASSES_ROOT\txtfile\shellex\ContextMenuHandlers\{REG}]
[HKEY_CLASSES_ROOT\txtfile\shellex\ContextMenuHandlers\Named]
@="{WOW}"
[HKEY_CLASSES_ROOT\txtfile\shellex\PropertySheetHandlers\Blank]
@=""
)";
}  // namespace

// The first four rows come from the pass over the root's keys, the rest from the pass over the
// programs that extensions name. The order is part of the check. The Shell rows are spelled with a
// capital S although the registry text has a small one, so that part of the path is not copied
// from the key.
TEST(FileAssociationsScan, BothPassesOnA32BitSystem) {
  TTestMachine m(kClasses, kFiles, kProfile32);
  EXPECT_EQ(Brief(RunScan({stFileAssociations})),
            (std::vector<TKeyRow>{
                {"\\.cmd\\shell\\command", "", rtNoData},
                {"\\.gone", "NoSuchProgId", rtMissingKey},
                {"\\BadClass\\CLSID", "{UNREGISTERED}", rtMissingCLSID},
                {"\\EmptyClass", "", rtNoData},
                // txtfile is examined once per extension that names it: .log, then .txt.
                {"\\txtfile\\DefaultIcon", "C:\\gone\\icon.ico", rtMissingIconFile},
                {"\\txtfile\\Shell\\bare", "", rtSubkeyCommand},
                {"\\txtfile\\Shell\\drop", "{WOW}", rtContextMenu},
                {"\\txtfile\\Shell\\print", "C:\\gone\\print.exe %1", rtContextMenu},
                {"\\txtfile\\shellex\\ContextMenuHandlers\\Named", "{WOW}", rtMissingCLSID},
                {"\\txtfile\\shellex\\PropertySheetHandlers\\Blank", "", rtNeededByWindows},
                {"\\txtfile\\DefaultIcon", "C:\\gone\\icon.ico", rtMissingIconFile},
                {"\\txtfile\\Shell\\bare", "", rtSubkeyCommand},
                {"\\txtfile\\Shell\\drop", "{WOW}", rtContextMenu},
                {"\\txtfile\\Shell\\print", "C:\\gone\\print.exe %1", rtContextMenu},
                {"\\txtfile\\shellex\\ContextMenuHandlers\\Named", "{WOW}", rtMissingCLSID},
                {"\\txtfile\\shellex\\PropertySheetHandlers\\Blank", "", rtNeededByWindows},
            }));
}

TEST(FileAssociationsScan, SixtyFourBitViewRegistersWowClassesAndTheBrokenListCounts) {
  TTestMachine m(std::string(kClasses) + R"(
[HKEY_CLASSES_ROOT\CLSID\{REG}\InprocServer32]
@="C:\\gone\\reg.dll"
)",
                 kFiles);
  // Both categories run in one scanner because the broken list filled by the custom controls scan
  // is what the associations scan consults.
  TRegistryScan scanner;
  const auto found = Brief(RunScan(scanner, {stCustomControls, stFileAssociations}));
  // {REG} is registered but the custom controls scan found its server gone, so its handler counts as broken;
  // {WOW} is registered in the 32-bit view, so the drop target and the named handler are fine.
  int handlerFindings = 0, wowFindings = 0;
  for (const auto& f : found) {
    handlerFindings += f.Key == "\\txtfile\\shellex\\ContextMenuHandlers\\{REG}";
    wowFindings += f.Data == "{WOW}";
  }
  // Two, not one, because .log and .txt each lead to txtfile and the handler is judged both times.
  EXPECT_EQ(handlerFindings, 2);
  EXPECT_EQ(wowFindings, 0);
}

// Each pass takes half of the progress range. The six root keys end at 50; the second pass has six
// steps as well, so its first stands at 50 + 50/6 = 58.3, shown as 58, and its last at 100. The
// program p is visited five times, once for each extension naming it.
TEST(FileAssociationsScan, SecondPassStartsWithTheAllFilesEntry) {
  TTestMachine m(R"(
[HKEY_CLASSES_ROOT\.a]
@="p"
[HKEY_CLASSES_ROOT\.b]
@="p"
[HKEY_CLASSES_ROOT\.c]
@="p"
[HKEY_CLASSES_ROOT\.d]
@="p"
[HKEY_CLASSES_ROOT\.e]
@="p"
[HKEY_CLASSES_ROOT\p]
@="x"
)",
                 kFiles, kProfile32);
  const auto progress = RunScan({stFileAssociations}).Progress();
  // The checks below index up to the twelfth event, so a shorter log must stop the test here.
  ASSERT_EQ(progress.size(), 12u);  // six keys, then five entries and the all-files one
  EXPECT_EQ(progress[5].Current, 50);
  EXPECT_EQ(progress[6].Text, "*");
  EXPECT_EQ(progress[6].Current, 58);
  EXPECT_EQ(progress[7].Text, "p");
  EXPECT_EQ(progress[11].Current, 100);
}

// The text "*" opens the second pass, so its absence from the progress events shows that the pass
// never began.
TEST(FileAssociationsScan, AbortInTheFirstPassSkipsTheSecond) {
  TTestMachine m(kClasses, kFiles, kProfile32);
  const TScanLog log = RunScan({stFileAssociations}, 2);  // abort on the first progress event
  for (const auto& p : log.Progress()) EXPECT_NE(p.Text, "*");
  EXPECT_EQ(log.Events.back().Kind, "abort");
}
