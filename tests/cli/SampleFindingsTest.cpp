// The embedded sample system: what each category finds in it, so that the sample keeps showing every rule.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/ScanCommand.h"

using namespace cli;

namespace {
// Per category: "key {value}" of each finding, excluded ones marked, in report order.
std::map<std::string, std::vector<std::string>> SampleFindings() {
  TScanOptionsCli o;
  o.Format = "json";
  o.ShowExcluded = true;
  o.Progress = false;
  std::ostringstream out, err;
  RunScan(o, out, err);
  EXPECT_EQ(err.str(), "");
  std::map<std::string, std::vector<std::string>> found;
  const nlohmann::json report = nlohmann::json::parse(out.str());
  for (const auto& c : report["categories"]) {
    auto& rows = found[c["category"].get<std::string>()];
    for (const auto& f : c["findings"])
      rows.push_back(f["key"].get<std::string>() + " {" + f["value"].get<std::string>() + "} " +
                     f["reason"].get<std::string>() + (f["excluded"].get<bool>() ? " excluded" : ""));
  }
  return found;
}
}  // namespace

TEST(SampleSystem, EachCategoryFindsItsDeliberateBrokenEntries) {
  const auto found = SampleFindings();
  const std::map<std::string, std::vector<std::string>> expected = {
      {"stObsoleteSoftware", {"\\SOFTWARE\\AbandonedVendor {} rtNoData"}},
      {"stFileExtensions", {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.old {} rtNoData"}},
      {"stSharedPrograms",
       {"\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs "
        "{C:\\Program Files (x86)\\Common Files\\Shared\\gone.dll} rtMissingSharedFile",
        "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs "
        "{C:\\Program Files (x86)\\Viewer\\viewer.dll} rtNotInUse"}},
      {"stSoftwareLocations",
       {"\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\oldtool.exe {} rtIndicatedFile "
        "excluded"}},
      {"stAddRemovePrograms",
       {"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\EmptyLeftover {} rtUninstall",
        "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OldTool {} rtRequiredUninstall"}},
      {"stARPCache",
       {"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache\\LongGone {} rtRequiredUninstall",
        // Its uninstall entry is in the 32-bit view only.
        "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache\\Viewer {} rtRequiredUninstall"}},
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
      {"stWindowsServices", {"\\SYSTEM\\CurrentControlSet\\Services\\UpdaterSvc {ImagePath} rtImagePath"}},
      {"stVirtualDevices",
       {"\\SYSTEM\\CurrentControlSet\\Services\\VxD\\OldScanner {StaticVxD} rtMissingFileOrFolder"}},
  };
  for (const auto& [category, rows] : expected) {
    ASSERT_TRUE(found.count(category)) << category;
    EXPECT_EQ(found.at(category), rows) << category;
  }
}
