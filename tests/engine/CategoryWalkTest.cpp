// The walk every category check shares, seen from the host: which value names a walk goes through, and that
// a walk over one key's values leaves it closed when an abort stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FindingRows.h"
#include "engine/ScanHarness.h"
#include "sysinfo/RegistryEx.h"

using namespace engine;
using namespace testing_support;

namespace {
struct TValueWalkCase {
  TScanType Category;
  const char* Key;    // registration text of the walked key, without its values
  const char* Value;  // one value's line: the default alone, or two named values for the abort case
};

// A key whose only value is its default names a missing file or holds a zero counter: the category checks
// count such a list as no names, so nothing but begin and end is seen; the integrity check judges every value
// the key lists, as the whole-tree walk does, the default too.
const TValueWalkCase kLoneDefaults[] = {
    {stStartupPrograms, "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]",
     "@=\"C:\\\\gone\\\\app.exe\""},
    {stWindowsFonts, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\fonts]",
     "@=\"C:\\\\gone\\\\font.ttf\""},
    {stHelpAndResources, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Help]", "@=\"C:\\\\gone\""},
    {stSharedPrograms, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs]",
     "@=dword:00000000"},
    {stMUICache, "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache]",
     "@=\"C:\\\\gone\\\\app.exe\""},
};
}  // namespace

TEST(CategoryWalk, ALoneDefaultValueIsNoEntryOfACategoryWalk) {
  for (const TValueWalkCase& c : kLoneDefaults) {
    TTestMachine m(std::string(c.Key) + "\n" + c.Value + "\n", "C:\\Windows\\notepad.exe\n");
    const TScanLog log = RunScan({c.Category});
    EXPECT_EQ(EventKinds(log), (std::vector<std::string>{"begin", "end"})) << ScanTypeName(c.Category);
  }
}

TEST(CategoryWalk, TheIntegrityWalkJudgesALoneDefaultValue) {
  TTestMachine m(
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders]\n"
      "@=\"C:\\\\gone\\\\folder\"\n",
      "C:\\Windows\\notepad.exe\n");
  const TScanLog log = RunScan({stRegistryIntegrity});
  EXPECT_EQ(EventKinds(log), (std::vector<std::string>{"begin", "progress", "found", "end"}));
  EXPECT_EQ(FindingRows(log, stRegistryIntegrity),
            (std::vector<TFindingRow>{{0x80000001u,
                                       "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                       "", "C:\\gone\\folder", rtEntryMissingFolder, etValueNameDelete}}));
  EXPECT_EQ(ProgressRows(log, stRegistryIntegrity),
            (std::vector<TProgressRow>{
                {50, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\"}}));
}

TEST(CategoryWalk, AnAbortInAWalkOverValuesLeavesItsKeyClosed) {
  const TValueWalkCase kCases[] = {
      {stStartupPrograms, kLoneDefaults[0].Key, "\"A\"=\"C:\\\\gone\\\\a.exe\"\n\"B\"=\"C:\\\\gone\\\\b.exe\""},
      {stWindowsFonts, kLoneDefaults[1].Key, "\"A\"=\"C:\\\\gone\\\\a.ttf\"\n\"B\"=\"C:\\\\gone\\\\b.ttf\""},
      {stHelpAndResources, kLoneDefaults[2].Key, "\"a.hlp\"=\"C:\\\\gone\"\n\"b.hlp\"=\"C:\\\\gone\""},
      {stSharedPrograms, kLoneDefaults[3].Key,
       "\"C:\\\\gone\\\\a.dll\"=dword:00000001\n\"C:\\\\gone\\\\b.dll\"=dword:1"},
      {stRegistryIntegrity,
       "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders]",
       "\"A\"=\"C:\\\\gone\\\\a\"\n\"B\"=\"C:\\\\gone\\\\b\""},
  };
  for (const TValueWalkCase& c : kCases) {
    TTestMachine m(std::string(c.Key) + "\n" + c.Value + "\n", "C:\\Windows\\notepad.exe\n");
    TRegistryScan scanner;
    // The host aborts from the first entry's progress event; the walk stops before the second entry.
    const TScanLog log = RunScan(scanner, {c.Category}, 2);
    EXPECT_EQ(EventKinds(log), (std::vector<std::string>{"begin", "progress", "found", "abort"}))
        << ScanTypeName(c.Category);
    ASSERT_NE(scanner.Registry(), nullptr);
    EXPECT_EQ(scanner.Registry()->CurrentKey(), 0u) << ScanTypeName(c.Category);
  }
}
