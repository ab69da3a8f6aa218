// compare as a user runs it: the three lists as text or JSON, the status saying whether anything differs,
// files that cannot be read, and texts holding bytes that are no UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/RegFileCommands.h"
#include "platform/io/HostFiles.h"
#include "regfiles/HostSeams.h"
#include "tests/cli/CommandScratch.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"a\"=\"1\"\r\n\r\n[HKEY_CURRENT_USER\\Gone]\r\n";
const std::string kNew =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"a\"=\"1\"\r\n\"caf\xE9\"=\"\xFF\"\r\n\r\n[HKEY_CURRENT_USER\\New]\r\n";

class CompareCommandTest : public cli_test::TCommandScratch {
 protected:
  CompareCommandTest() : TCommandScratch("compare-command-test") {}
};

TEST_F(CompareCommandTest, ListsAsTextOrJsonAndTheStatusSaysWhetherAnythingDiffers) {
  const std::string newer = File("new.reg", kNew), older = File("old.reg", kOld);
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCompare(newer, older, false, out, err), cli::TExitStatus::Found) << err.str();
  // The text shows the lines as they stand, bytes that are no UTF-8 included.
  EXPECT_EQ(out.str(),
            "== new keys\nREGEDIT4\n[HKEY_CURRENT_USER\\New]\n"
            "== deleted keys\nREGEDIT4\n[HKEY_CURRENT_USER\\Gone]\n"
            "== existing keys\nREGEDIT4\n[HKEY_CURRENT_USER\\A]\nAdded   : \"caf\xE9\"=\"\xFF\"\n");

  std::ostringstream json;
  EXPECT_EQ(cli::RunCompare(newer, older, true, json, err), cli::TExitStatus::Found) << err.str();
  const auto doc = nlohmann::json::parse(json.str());
  EXPECT_EQ(doc["new"], nlohmann::json::parse(R"(["REGEDIT4", "[HKEY_CURRENT_USER\\New]"])"));
  EXPECT_EQ(doc["deleted"], nlohmann::json::parse(R"(["REGEDIT4", "[HKEY_CURRENT_USER\\Gone]"])"));
  // JSON cannot hold those bytes: each is shown as the replacement character.
  EXPECT_EQ(doc["existing"][2], "Added   : \"caf\xEF\xBF\xBD\"=\"\xEF\xBF\xBD\"");

  for (const bool asJson : {false, true}) {
    std::ostringstream same;
    EXPECT_EQ(cli::RunCompare(newer, newer, asJson, same, err), cli::TExitStatus::Success) << asJson;
  }
}

// A compare the host stops is reported with the reason it stopped for.
TEST_F(CompareCommandTest, ACompareThatStopsSaysWhy) {
  const std::string newer = File("new.reg", kNew), older = File("old.reg", kOld);
  regfiles::SetProcessMessagesHook([] { throw std::runtime_error("the host gave up"); });
  std::ostringstream out, err;
  const cli::TExitStatus status = cli::RunCompare(newer, older, false, out, err);
  regfiles::SetProcessMessagesHook({});
  EXPECT_EQ(status, cli::TExitStatus::Failed);
  EXPECT_EQ(err.str(), "regsweep: the compare of " + newer + " and " + older + " stopped: the host gave up\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(CompareCommandTest, AFileThatCannotBeReadIsNamed) {
  const std::string older = File("old.reg", kOld);
  for (const std::string& bad : {(Dir / "missing.reg").string(), Dir.string()}) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunCompare(bad, older, false, out, err), cli::TExitStatus::Failed) << bad;
    EXPECT_NE(err.str().find(bad), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << bad;
  }
}

}  // namespace
