// The custom controls scan: classes, type libraries and interfaces, and the broken-identifier list.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
// The tests register good servers and libraries with the two DLLs listed here; paths under C:\gone
// are not listed, so the scan finds them missing.
const char* kFiles = "C:\\Windows\\System32\\shell32.dll\nC:\\Windows\\System32\\ole32.dll\nC:\\Windows\\Help\\\n";
// A 32-bit system. The interface test runs without this profile, and there the scan judges
// Wow6432Node as a view of its own.
const char* kProfile32 =
    R"({"version":{"major":6,"minor":1,"platform":"nt"},"win64":false,"environment":{"windir":"C:\\Windows",)"
    R"("Path":"C:\\Windows\\system32"},"systemDirectory":"C:\\Windows\\system32","drives":[{"root":"C:\\"}]})";

// Keeps this category's findings under HKEY_CLASSES_ROOT (0x80000000), so the expected rows need
// no root and carry just key, data and result type.
std::vector<TKeyRow> Brief(const TScanLog& log) { return KeyRows(log, stCustomControls, 0x80000000u); }
}  // namespace

// Each class key is named after the case it holds. An empty default value counts as no data when
// it stands alone, but not when a named value sits beside it ({3-named-value}), and an icon
// default that is a number is passed over. An empty icon is reported at its DefaultIcon key, an
// empty server at the class key above it.
TEST(CustomControlsScan, ClassIconsAndServers) {
  TTestMachine m(R"(
[HKEY_CLASSES_ROOT\CLSID\{1-empty-icon}\DefaultIcon]
@=""
[HKEY_CLASSES_ROOT\CLSID\{2-number-icon}\DefaultIcon]
@=dword:00000001
[HKEY_CLASSES_ROOT\CLSID\{3-named-value}\InprocServer32]
@=""
"ThreadingModel"="Both"
[HKEY_CLASSES_ROOT\CLSID\{4-empty-server}\InprocServer32]
@=""
[HKEY_CLASSES_ROOT\CLSID\{5-two-servers}\InprocServer32]
@="C:\\gone\\a.dll"
[HKEY_CLASSES_ROOT\CLSID\{5-two-servers}\LocalServer32]
@="\"C:\\gone\\b.exe\" /automation"
[HKEY_CLASSES_ROOT\CLSID\{6-fine}\InprocServer32]
@="C:\\Windows\\System32\\shell32.dll"
[HKEY_CLASSES_ROOT\CLSID\{6-fine}\DefaultIcon]
@="C:\\Windows\\System32\\shell32.dll,-154"
)",
                 kFiles, kProfile32);
  // The scanner is declared here, not left to RunScan, because its broken-identifier list is read
  // after the run.
  TRegistryScan scanner;
  const TScanLog log = RunScan(scanner, {stCustomControls});
  EXPECT_EQ(Brief(log), (std::vector<TKeyRow>{
                            {"\\CLSID\\{1-empty-icon}\\DefaultIcon", "", rtNoData},
                            {"\\CLSID\\{4-empty-server}", "", rtNoData},
                            {"\\CLSID\\{5-two-servers}", "C:\\gone\\a.dll", rtMissingInprocServer},
                            {"\\CLSID\\{5-two-servers}", "\"C:\\gone\\b.exe\" /automation", rtMissingLocalServer32},
                        }));
  // An identifier goes in once per server finding, without merging: {5-two-servers} has two
  // missing servers and appears twice. The empty icon of {1-empty-icon} gives a finding but does
  // not mark the class as broken.
  EXPECT_EQ(scanner.BrokenIds().Items(),
            (std::vector<std::string>{"{4-empty-server}", "{5-two-servers}", "{5-two-servers}"}));
}

// Findings climb from file to version to library. For {D-two-versions-one-bad-each} both versions
// lose their one file, so each gives a file row and a version row, and the library row follows
// last. {E-one-version-two-bad} gives its version row twice, once per missing file, but no library
// row; its win64 file exists. An empty HELPDIR is reported by itself, and the extra value under
// version 2.0 prevents even that.
TEST(CustomControlsScan, TypeLibrariesHelpFoldersLanguagesAndPlatforms) {
  TTestMachine m(R"(
[HKEY_CLASSES_ROOT\TypeLib\{A-no-versions}]
[HKEY_CLASSES_ROOT\TypeLib\{B-language-without-platforms}\1.0\0]
[HKEY_CLASSES_ROOT\TypeLib\{C-helpdir}\1.0\HELPDIR]
@=""
[HKEY_CLASSES_ROOT\TypeLib\{C-helpdir}\1.0\0\win32]
@="C:\\Windows\\System32\\ole32.dll"
[HKEY_CLASSES_ROOT\TypeLib\{C-helpdir}\2.0\HELPDIR]
@=""
"extra"="x"
[HKEY_CLASSES_ROOT\TypeLib\{C-helpdir}\2.0\409\win32]
@="C:\\Windows\\System32\\ole32.dll"
[HKEY_CLASSES_ROOT\TypeLib\{D-two-versions-one-bad-each}\1.0\0\win32]
@="C:\\gone\\d1.tlb"
[HKEY_CLASSES_ROOT\TypeLib\{D-two-versions-one-bad-each}\2.0\0\win32]
@="C:\\gone\\d2.tlb"
[HKEY_CLASSES_ROOT\TypeLib\{E-one-version-two-bad}\1.0\0\win32]
@="C:\\gone\\e1.tlb"
[HKEY_CLASSES_ROOT\TypeLib\{E-one-version-two-bad}\1.0\9\win32]
@="C:\\gone\\e2.tlb"
[HKEY_CLASSES_ROOT\TypeLib\{E-one-version-two-bad}\1.0\7\win64]
@="C:\\Windows\\System32\\ole32.dll"
)",
                 kFiles, kProfile32);
  TRegistryScan scanner;
  EXPECT_EQ(Brief(RunScan(scanner, {stCustomControls})),
            (std::vector<TKeyRow>{
                {"\\TypeLib\\{A-no-versions}", "", rtAssociatedTypeLibrary},
                {"\\TypeLib\\{B-language-without-platforms}\\1.0", "", rtNoData},
                {"\\TypeLib\\{B-language-without-platforms}", "", rtAssociatedTypeLibrary},
                {"\\TypeLib\\{C-helpdir}\\1.0\\HELPDIR", "", rtNoData},
                {"\\TypeLib\\{D-two-versions-one-bad-each}\\1.0\\0\\win32", "C:\\gone\\d1.tlb", rtKeyMissingFile},
                {"\\TypeLib\\{D-two-versions-one-bad-each}\\1.0", "", rtNoData},
                {"\\TypeLib\\{D-two-versions-one-bad-each}\\2.0\\0\\win32", "C:\\gone\\d2.tlb", rtKeyMissingFile},
                {"\\TypeLib\\{D-two-versions-one-bad-each}\\2.0", "", rtNoData},
                {"\\TypeLib\\{D-two-versions-one-bad-each}", "", rtAssociatedTypeLibrary},
                {"\\TypeLib\\{E-one-version-two-bad}\\1.0\\0\\win32", "C:\\gone\\e1.tlb", rtKeyMissingFile},
                {"\\TypeLib\\{E-one-version-two-bad}\\1.0", "", rtNoData},
                {"\\TypeLib\\{E-one-version-two-bad}\\1.0\\9\\win32", "C:\\gone\\e2.tlb", rtKeyMissingFile},
                {"\\TypeLib\\{E-one-version-two-bad}\\1.0", "", rtNoData},
            }));
  // The list holds exactly the libraries that got an rtAssociatedTypeLibrary row of their own.
  // {C-helpdir} and {E-one-version-two-bad} have findings further down and stay off it, so
  // interfaces naming them would not be judged by this list.
  EXPECT_EQ(scanner.BrokenIds().Items(), (std::vector<std::string>{"{A-no-versions}", "{B-language-without-platforms}",
                                                                   "{D-two-versions-one-bad-each}"}));
}

// {LIB-BROKEN} is registered, yet {I-2} is reported for naming it: the library was put on the
// broken list earlier in the same scan. That works because type libraries are examined before
// interfaces. {I-4} gives no row, as its library is registered under Wow6432Node like the
// interface itself.
TEST(CustomControlsScan, InterfacesAgainstRegistrationsAndTheBrokenList) {
  TTestMachine m(R"(
[HKEY_CLASSES_ROOT\TypeLib\{LIB-OK}\1.0\0\win32]
@="C:\\Windows\\System32\\ole32.dll"
[HKEY_CLASSES_ROOT\TypeLib\{LIB-BROKEN}\1.0\0\win32]
@="C:\\gone\\x.tlb"
[HKEY_CLASSES_ROOT\CLSID\{CLS-OK}\InprocServer32]
@="C:\\Windows\\System32\\ole32.dll"
[HKEY_CLASSES_ROOT\Interface\{I-1}\TypeLib]
@="{LIB-OK}"
[HKEY_CLASSES_ROOT\Interface\{I-1}\ProxyStubClsid32]
@="{CLS-OK}"
[HKEY_CLASSES_ROOT\Interface\{I-2}\TypeLib]
@="{LIB-BROKEN}"
[HKEY_CLASSES_ROOT\Interface\{I-2}\ProxyStubClsid]
@="{CLS-MISSING}"
[HKEY_CLASSES_ROOT\Wow6432Node\Interface\{I-3}\TypeLib]
@="{LIB-OK}"
[HKEY_CLASSES_ROOT\Wow6432Node\Interface\{I-3}\ProxyStubClsid32]
@="{CLS-OK}"
[HKEY_CLASSES_ROOT\Wow6432Node\TypeLib\{LIB-WOW}\1.0\0\win32]
@="C:\\Windows\\System32\\ole32.dll"
[HKEY_CLASSES_ROOT\Wow6432Node\Interface\{I-4}\TypeLib]
@="{LIB-WOW}"
)",
                 kFiles);
  const auto found = Brief(RunScan({stCustomControls}));
  // Drops the first row, the missing x.tlb file, and keeps the version and library rows. The range
  // needs at least one finding; with none, begin() + 1 would pass the end.
  const std::vector<TKeyRow> interfaces(found.begin() + 1, found.end());  // after the broken library itself
  EXPECT_EQ(interfaces, (std::vector<TKeyRow>{
                            {"\\TypeLib\\{LIB-BROKEN}\\1.0", "", rtNoData},
                            {"\\TypeLib\\{LIB-BROKEN}", "", rtAssociatedTypeLibrary},
                            {"\\Interface\\{I-2}", "{LIB-BROKEN}", rtMissingTypeLibrary},
                            {"\\Interface\\{I-2}\\ProxyStubClsid", "{CLS-MISSING}", rtMissingCLSID},
                            // Under Wow6432Node only the Wow6432Node registrations count.
                            {"\\Wow6432Node\\Interface\\{I-3}", "{LIB-OK}", rtMissingTypeLibrary},
                            {"\\Wow6432Node\\Interface\\{I-3}\\ProxyStubClsid32", "{CLS-OK}", rtMissingCLSID},
                        }));
}

// Current and Total measure different things. Current moves within the category, where the class
// keys share 33 points: three keys give 11, 22 and 33. Total is the category's place in the run:
// second of three is 66.7, rounded to 67, and it stays the same for each key.
TEST(CustomControlsScan, ProgressFollowsBaseSpanAndRunPosition) {
  TTestMachine m(R"(
[HKEY_CLASSES_ROOT\CLSID\{1}]
[HKEY_CLASSES_ROOT\CLSID\{2}]
[HKEY_CLASSES_ROOT\CLSID\{3}]
)",
                 kFiles, kProfile32);
  const TScanLog log = RunScan({stObsoleteSoftware, stCustomControls, stMUICache});
  std::vector<std::pair<int, int>> progress;
  for (const auto& p : log.Progress())
    if (p.Category == stCustomControls) progress.emplace_back(p.Current, p.Total);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{11, 67}, {22, 67}, {33, 67}}));

  // This machine is set up while m still exists, and the scan below sees its two classes, not the
  // three of m.
  TTestMachine two("[HKEY_CLASSES_ROOT\\CLSID\\{1}]\n[HKEY_CLASSES_ROOT\\CLSID\\{2}]\n", kFiles, kProfile32);
  std::vector<int> currents;
  std::vector<std::string> texts;
  for (const auto& p : RunScan({stCustomControls}).Progress()) {
    currents.push_back(p.Current);
    texts.push_back(p.Text);
  }
  EXPECT_EQ(currents, (std::vector<int>{16, 33}));  // 16.5 goes to the even neighbour
  EXPECT_EQ(texts, (std::vector<std::string>{"CLSID\\{1}", "CLSID\\{2}"}));
}

// The abort comes at the third event, the first class's finding. The second class then gives no
// progress event and stMUICache never begins, so the log ends with the abort as its fourth event.
TEST(CustomControlsScan, AbortBetweenEntriesKeepsWhatWasFound) {
  TTestMachine m(R"(
[HKEY_CLASSES_ROOT\CLSID\{1}\InprocServer32]
@="C:\\gone\\1.dll"
[HKEY_CLASSES_ROOT\CLSID\{2}\InprocServer32]
@="C:\\gone\\2.dll"
)",
                 kFiles, kProfile32);
  const TScanLog log = RunScan({stCustomControls, stMUICache}, 3);  // begin, progress, found: abort
  // Stops the test here on a shorter log, since the next check indexes the fourth event.
  ASSERT_EQ(log.Events.size(), 4u);
  EXPECT_EQ(log.Events[3].Kind, "abort");
  EXPECT_EQ(log.Found().size(), 1u);
}
