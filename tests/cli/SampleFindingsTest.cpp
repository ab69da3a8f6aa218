// The embedded sample system: what each category finds in it, so that the sample keeps showing every rule.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/ScanCommand.h"

using namespace cli;

namespace {
// Per category: "key {value}" of each finding, excluded ones marked, in report order.
std::map<std::string, std::vector<std::string>> SampleFindings() {
  // No input is named, so the scan runs on the embedded sample.
  TScanOptionsCli o;
  o.Format = "json";
  // Excluded findings are wanted too, since the sample has one to show that the exclusion list
  // works.
  o.ShowExcluded = true;
  // Progress is off so that the check for an empty error stream below sees only real messages.
  o.Progress = false;
  std::ostringstream out, err;
  RunScan(o, out, err);
  EXPECT_EQ(err.str(), "");
  std::map<std::string, std::vector<std::string>> found;
  const nlohmann::json report = nlohmann::json::parse(out.str());
  for (const auto& c : report["categories"]) {
    // Taking the reference creates the entry even when the category has no findings, so
    // stDeviceDrivers appears with an empty list instead of being absent.
    auto& rows = found[c["category"].get<std::string>()];
    // A finding about a whole key has an empty value and gives "{}", as in "\.orphan {}
    // rtMissingKey". The root is left out, so rows from different roots differ only by their keys.
    for (const auto& f : c["findings"])
      rows.push_back(f["key"].get<std::string>() + " {" + f["value"].get<std::string>() + "} " +
                     f["reason"].get<std::string>() + (f["excluded"].get<bool>() ? " excluded" : ""));
  }
  return found;
}
}  // namespace

// Any change to the sample or to a rule that adds, drops or reorders a finding fails here, and the
// table has to be brought in line with it.
TEST(SampleSystem, EachCategoryFindsItsDeliberateBrokenEntries) {
  const auto found = SampleFindings();
  // Rows within a category stand in report order, which is compared as well. The order of the
  // categories themselves does not matter, as both maps sort them by name. Where a value's name
  // has braces of its own they are doubled, as in the Internet Explorer Toolbar row.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"stObsoleteSoftware", {"\\SOFTWARE\\AbandonedVendor {} rtNoData"}},
      {"stFileExtensions", {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.old {} rtNoData"}},
      {"stSharedPrograms",
       {"\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs "
        "{C:\\Program Files (x86)\\Common Files\\Shared\\gone.dll} rtMissingSharedFile",
        "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs "
        "{C:\\Program Files (x86)\\Viewer\\viewer.dll} rtNotInUse"}},
      {"stSoftwareLocations",
       {"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\gonetool.exe {} rtIndicatedFile",
        "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\oldtool.exe {} rtIndicatedFile "
        "excluded"}},
      {"stAddRemovePrograms",
       {"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\EmptyLeftover {} rtUninstall",
        "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OldTool {} rtRequiredUninstall"}},
      {"stARPCache",
       // The Viewer cache entry sits in the 32-bit view beside its uninstall entry, so only LongGone is stale.
       {"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache\\LongGone {} rtRequiredUninstall"}},
      {"stWindowsFonts",
       {"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\fonts {Fancy Script (TrueType)} rtFileIsAassociated"}},
      {"stHelpAndResources",
       {"\\SOFTWARE\\Microsoft\\Windows\\Help {oldtool.hlp} rtMissingHelpFile",
        "\\SOFTWARE\\Microsoft\\Windows\\Html Help {viewer.chm} rtMissingHelpFile"}},
      {"stSoundsAndAppevents", {"\\AppEvents\\Schemes\\Apps\\.Default\\SystemHand\\.Current {} rtMissingFileOrFolder"}},
      {"stMRUAndHistoryLists",
       {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\txt {b} rtEntryMissingFile"}},
      {"stMUICache",
       {"\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache {C:\\Program Files (x86)\\Removed\\removed.exe} "
        "rtMissingMUIReference"}},
      {"stDeviceDrivers", {}},
      {"stWindowsServices",
       {"\\SYSTEM\\CurrentControlSet\\Services\\OldDriver {ImagePath} rtImagePath",
        "\\SYSTEM\\CurrentControlSet\\Services\\UpdaterSvc {ImagePath} rtImagePath"}},
      {"stRegistryIntegrity",
       {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders {Cache} rtEntryMissingFolder"}},
      {"stFilesAndFoldersHKLM", {"\\SOFTWARE\\Wow6432Node\\Viewer {Plugins} rtMissingFileOrFolder"}},
      {"stFilesAndFoldersHKCU", {"\\Software\\Viewer {LastFolder} rtMissingFileOrFolder"}},
      {"stFilesAndFoldersHKU", {"\\.DEFAULT\\Software\\Viewer {Skin} rtMissingFileOrFolder"}},
      {"stSpywareAndVirus",
       {"\\Software\\SearchBar {} rtUnknow",
        "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run {SearchBarUpdate} rtUnknow",
        "\\SYSTEM\\CurrentControlSet\\Services\\SearchBarSvc {} rtUnknow",
        "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\"
        "{DDDDDDDD-0000-0000-0000-000000000001} {} rtUnknow",
        "\\SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar {{DDDDDDDD-0000-0000-0000-000000000001}} rtUnknow"}},
      {"stCustomControls",
       {"\\CLSID\\{BBBBBBBB-0000-0000-0000-000000000002} {} rtMissingInprocServer",
        "\\Wow6432Node\\CLSID\\{AAAAAAAA-0000-0000-0000-000000000002} {} rtMissingInprocServer",
        "\\TypeLib\\{CCCCCCCC-0000-0000-0000-000000000002}\\1.0\\HELPDIR {} rtKeyMissingFolder",
        "\\TypeLib\\{CCCCCCCC-0000-0000-0000-000000000002}\\1.0\\0\\win32 {} rtKeyMissingFile",
        "\\TypeLib\\{CCCCCCCC-0000-0000-0000-000000000002}\\1.0 {} rtNoData",
        "\\TypeLib\\{CCCCCCCC-0000-0000-0000-000000000002} {} rtAssociatedTypeLibrary"}},
      {"stFileAssociations",
       {"\\.orphan {} rtMissingKey", "\\OldTool.File\\DefaultIcon {} rtMissingIconFile",
        "\\OldTool.File\\Shell\\open {} rtContextMenu"}},
      {"stStartMenu",
       {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Start Menu2\\Programs\\Removed Game {} "
        "rtStartMenuFolder"}},
      {"stStartupPrograms",
       {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run {OldUpdater} rtMissingProgram",
        "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run {GoneTool} rtMissingProgram"}},
      {"stVirtualDevices",
       {"\\SYSTEM\\CurrentControlSet\\Services\\VxD\\OldScanner {StaticVxD} rtMissingFileOrFolder"}},
  };
  // This guards the table itself: a category dropped from it would otherwise go unchecked without
  // notice, because the loop below only visits what the table lists.
  EXPECT_EQ(expected.size(), 23u);
  for (const auto& [category, rows] : expected) {
    // A missing category ends the test here with its name, before at() could throw.
    ASSERT_TRUE(found.count(category)) << category;
    // Whole lists are compared, so an extra finding fails just as a missing one does, and a
    // category expected to be empty must really be empty.
    EXPECT_EQ(found.at(category), rows) << category;
  }
}
