// dump as a user runs it: a hive's dump, given back to dump as registration text, gives the same text, names
// that a key line cannot hold as they are included.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "HiveTestData.h"
#include "cli/RegFileCommands.h"
#include "tests/cli/CommandScratch.h"

namespace {

class DumpCommandTest : public cli_test::TCommandScratch {
 protected:
  DumpCommandTest() : TCommandScratch("dump-command-test") {}
};

TEST_F(DumpCommandTest, DumpOfOddNamesReadsBack) {
  const std::string hive = (Dir / "odd.hive").string();
  if (!hivetest::WriteOddNamesHive(hive)) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::string dump = (Dir / "odd.reg").string();
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunDump({{cli::TInput::ikHive, "HKCU=" + hive}}, "HKCU", dump, out, err), cli::TExitStatus::Success)
      << err.str();
  std::ostringstream again, againErr;
  ASSERT_EQ(cli::RunDump({{cli::TInput::ikReg, dump}}, "HKCU", "", again, againErr), cli::TExitStatus::Success)
      << againErr.str();
  EXPECT_TRUE(again.str() == platform::ReadHostFile(dump)) << again.str();
  EXPECT_NE(again.str().find("[HKEY_CURRENT_USER\\Names\\\"x\\x5D\\x0D\\x0Ay\"]\r\n\"line\"=\"breaks\"\r\n"),
            std::string::npos)
      << again.str();
}

}  // namespace
