// Real inputs scanned from the window: the shared hives mounted as the command mounts them, and an offline
// installation; the pie and the list show what `regsweep scan` reports for the same inputs.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "CommandReport.h"
#include "DeskFixture.h"
#include "cli/InputOptions.h"
#include "desk/ScanFeed.h"
#include "inputs/hives/HiveTestData.h"
#include "inputs/image/WindowsTreeData.h"

namespace desk_tests {
namespace {

// The inputs as the program's command line gives them.
std::vector<cli::TInput> Inputs(std::vector<std::string> words) {
  std::vector<cli::TInput> inputs;
  CLI::App app;
  cli::AddInputOptions(app, inputs);
  std::reverse(words.begin(), words.end());
  app.parse(words);
  return inputs;
}

class RealInputsScanTest : public TDeskTest {
 protected:
  // Opens the window on the inputs, scans every category from it and compares with the command.
  void ScanAndCompare(const std::vector<std::string>& words) {
    const std::vector<cli::TInput> inputs = Inputs(words);
    ASSERT_FALSE(inputs.empty());
    Open(inputs);
    Scan();
    const auto report = CommandReport(inputs, FSession->ExcludesToRead(), FSession->Database(), FWindow->Categories());
    ASSERT_FALSE(report.is_null());
    // Real inputs must give the comparison something to compare.
    EXPECT_GT(report.at("found").get<int>(), 0);
    ExpectWindowShowsReport(*FWindow, report);
  }
};

TEST_F(RealInputsScanTest, SharedHivesShowWhatTheCommandReports) {
  const std::string system = hivetest::SharedHive("SYSTEM");
  const std::string user = hivetest::SharedHive("NTUSER.DAT");
  const std::string classes = hivetest::SharedHive("UsrClass.dat");
  if (system.empty() || user.empty() || classes.empty()) GTEST_SKIP() << "shared hive data not found";
  ScanAndCompare(
      {"--hive", "HKLM\\SYSTEM=" + system, "--hive", "HKCU=" + user, "--hive", "HKCU\\Software\\Classes=" + classes});
  EXPECT_FALSE(FWindow->ScanState()->FileTree);
}

TEST_F(RealInputsScanTest, OfflineInstallationShowsWhatTheCommandReports) {
  const std::string tree = imagetest::WriteWindowsTree("desk-windows-tree");
  if (tree.empty()) GTEST_SKIP() << "shared hive data not found";
  ScanAndCompare({"--windows", tree, "--user", "bob"});
  EXPECT_TRUE(FWindow->ScanState()->FileTree);
}

}  // namespace
}  // namespace desk_tests
