// Scanning real hive files from the command: every category runs to its end; a damaged hive is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/ScanCommand.h"
#include "inputs/hives/HiveTestData.h"

using namespace cli;

// Scans three hives together and reads the event stream to see that each category that began also
// ended.
TEST(HiveScan, SystemUserAndClassesHivesRunEveryCategory) {
  const std::string system = hivetest::SharedHive("SYSTEM");
  const std::string user = hivetest::SharedHive("NTUSER.DAT");
  const std::string classes = hivetest::SharedHive("UsrClass.dat");
  if (system.empty() || user.empty() || classes.empty()) GTEST_SKIP() << "shared hive data not found";
  // Each input names the place its hive is attached to. The classes hive belongs below the user's
  // hive, which is listed before it.
  TScanOptionsCli o;
  o.Inputs = {{TInput::ikHive, "HKLM\\SYSTEM=" + system},
              {TInput::ikHive, "HKCU=" + user},
              {TInput::ikHive, "HKCU\\Software\\Classes=" + classes}};
  // With events on, the output is one JSON object per line, which the loop below relies on.
  o.Events = true;
  std::ostringstream out, err;
  const TExitStatus rc = RunScan(o, out, err);
  // Whether anything is found depends on the hives' contents, so both statuses pass here; the last
  // check ties the status to the number of findings.
  EXPECT_TRUE(rc == TExitStatus::Success || rc == TExitStatus::Found) << err.str();
  // Hives alone bring no file tree, and the scan says what that means for its findings.
  EXPECT_NE(err.str().find("warning: no file tree was given"), std::string::npos) << err.str();
  std::istringstream lines(out.str());
  int begins = 0, ends = 0, found = 0;
  for (std::string line; std::getline(lines, line);) {
    // A line that is not JSON throws and fails the test.
    const auto j = nlohmann::json::parse(line);
    begins += j["event"] == "begin";
    ends += j["event"] == "end";
    found += j["event"] == "found";
    if (j["event"] == "found") {
      EXPECT_EQ(j["fileTree"], false) << line;
    }
  }
  // One begin and one end per category: a scan that stopped midway would have fewer ends. Adding a
  // category changes both numbers.
  EXPECT_EQ(begins, 23);
  EXPECT_EQ(ends, 23);
  EXPECT_EQ(rc, found > 0 ? TExitStatus::Found : TExitStatus::Success);
}

TEST(HiveScan, DamagedHiveIsAnInputErrorNamingTheFile) {
  const std::string damaged = hivetest::SharedHive("corrupted_system_hive");
  if (damaged.empty()) GTEST_SKIP() << "shared hive data not found";
  TScanOptionsCli o;
  o.Inputs = {{TInput::ikHive, "HKLM\\SYSTEM=" + damaged}};
  std::ostringstream out, err;
  EXPECT_EQ(RunScan(o, out, err), TExitStatus::Failed);
  EXPECT_NE(err.str().find(damaged), std::string::npos) << err.str();
  // The hive is refused before the scan reports anything, so no partial result appears.
  EXPECT_EQ(out.str(), "");
}
