// export as a user runs it: a key's text on the standard output as it is made, a single value, and a key
// that is not there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "HiveTestData.h"
#include "cli/RegFileCommands.h"
#include "platform/io/HostFiles.h"
#include "tests/cli/CommandScratch.h"

namespace {

class ExportCommandTest : public cli_test::TCommandScratch {
 protected:
  ExportCommandTest() : TCommandScratch("export-command-test") {}
  cli::TExportOptions Options(const std::string& key) {
    const std::string reg = File("in.reg",
                                 "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\App]\r\n\"a\"=\"1\"\r\n"
                                 "\"d\"=dword:0000001a\r\n\r\n"
                                 "[HKEY_CURRENT_USER\\App\\Sub]\r\n\"b\"=hex:01,ff\r\n\r\n"
                                 "[HKEY_CURRENT_USER\\App\\Sub\\Deep]\r\n\"c\"=\"deep\"\r\n");
    cli::TExportOptions options;
    options.Inputs = {{cli::TInput::ikReg, reg}};
    options.Root = "HKEY_CURRENT_USER";
    options.Key = key;
    return options;
  }
};

TEST_F(ExportCommandTest, KeyAndItsSubkeysComeOnTheStandardOutput) {
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunExport(Options("App"), out, err), cli::TExitStatus::Success) << err.str();
  EXPECT_EQ(out.str(),
            "\r\n[HKEY_CURRENT_USER\\App]\r\n\"a\"=\"1\"\r\n\"d\"=dword:0000001A\r\n"
            "\r\n[HKEY_CURRENT_USER\\App\\Sub]\r\n\"b\"=hex:01,FF\r\n"
            "\r\n[HKEY_CURRENT_USER\\App\\Sub\\Deep]\r\n\"c\"=\"deep\"\r\n");
  EXPECT_EQ(err.str(), "");

  cli::TExportOptions noSubkeys = Options("App");
  noSubkeys.NoSubkeys = true;
  std::ostringstream top;
  ASSERT_EQ(cli::RunExport(noSubkeys, top, err), cli::TExitStatus::Success) << err.str();
  // The direct subkeys still come, the levels below them do not.
  EXPECT_NE(top.str().find("\"b\"="), std::string::npos) << top.str();
  EXPECT_EQ(top.str().find("Deep"), std::string::npos) << top.str();
}

TEST_F(ExportCommandTest, SingleValueAndMissingKey) {
  cli::TExportOptions value = Options("App");
  value.Value = "d";
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunExport(value, out, err), cli::TExitStatus::Success) << err.str();
  EXPECT_NE(out.str().find("\"d\"=dword:0000001A"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("\"a\"="), std::string::npos) << out.str();

  std::ostringstream none, noneErr;
  EXPECT_EQ(cli::RunExport(Options("Missing"), none, noneErr), cli::TExitStatus::Failed);
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(noneErr.str(), "regsweep: HKEY_CURRENT_USER\\Missing: no such key\n");
}

// A file that cannot be written is named with the reason, not guessed at; an earlier file stays.
TEST_F(ExportCommandTest, AFileThatCannotBeWrittenIsNamedWithItsReason) {
  const std::string file = File("old.reg", "previous");
  for (const bool oneValue : {false, true}) {
    cli::TExportOptions options = Options("App");
    if (oneValue) options.Value = "d";
    options.Out = file;
    std::ostringstream out, err;
    platform::SetHostWriteHook([](const std::string&, std::string_view) { return false; });
    const cli::TExitStatus status = cli::RunExport(options, out, err);
    platform::SetHostWriteHook({});
    EXPECT_EQ(status, cli::TExitStatus::Failed) << oneValue;
    EXPECT_EQ(err.str(), "regsweep: " + file + ": write failed: Input/output error\n") << oneValue;
    EXPECT_EQ(out.str(), "") << oneValue;
    EXPECT_EQ(platform::ReadHostFile(file), "previous") << oneValue;
  }
}

// A hive's names are whole: the key "testnu\0l" shows all of itself and is found by all of itself, and the key
// "testnu" beside it, which the name cut at its NUL would be, stays another key.
TEST_F(ExportCommandTest, NamesHoldingANulAreShownAndFoundWhole) {
  const std::string hive = (Dir / "odd.hive").string();
  if (!hivetest::WriteOddNamesHive(hive)) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const auto exported = [&](const std::string& key) {
    cli::TExportOptions options;
    options.Inputs = {{cli::TInput::ikHive, "HKCU=" + hive}};
    options.Root = "HKEY_CURRENT_USER";
    options.Key = key;
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunExport(options, out, err), cli::TExitStatus::Success) << key << ": " << err.str();
    return out.str();
  };
  const std::string nul("testnu\0l", 8);
  const std::string names = exported("Names");
  EXPECT_NE(names.find("\r\n[HKEY_CURRENT_USER\\Names\\testnu]\r\n\"plain\"=\"without the NUL\"\r\n\r\n"),
            std::string::npos)
      << names;
  EXPECT_NE(names.find("\r\n[HKEY_CURRENT_USER\\Names\\" + nul + "]\r\n\"whole\"=dword:00000001\r\n\"va" +
                       std::string(1, '\0') + "lue\"=\"latin\"\r\n"),
            std::string::npos)
      << names;
  EXPECT_NE(names.find("[HKEY_CURRENT_USER\\Names\\" + nul + "\\below]"), std::string::npos) << names;

  EXPECT_EQ(exported("Names\\testnu"), "\r\n[HKEY_CURRENT_USER\\Names\\testnu]\r\n\"plain\"=\"without the NUL\"\r\n");
  EXPECT_EQ(exported("Names\\" + nul), "\r\n[HKEY_CURRENT_USER\\Names\\" + nul +
                                           "]\r\n\"whole\"=dword:00000001\r\n\"va" + std::string(1, '\0') +
                                           "lue\"=\"latin\"\r\n\r\n[HKEY_CURRENT_USER\\Names\\" + nul + "\\below]\r\n");
}

}  // namespace
