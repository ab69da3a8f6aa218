// The command line as a user types it: each input option takes one value each time it is given, so inputs and
// a subcommand's own arguments may come in either order, and repeated inputs apply in the order given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/HostFiles.h"
#include "tests/badinput/Command.h"
#include "tests/cli/CommandScratch.h"

namespace {

namespace fs = std::filesystem;

using TArgs = std::vector<std::string>;

// Gives each test a new folder with a small set of inputs, and runs the real command on them. The
// expected statuses and texts in the tables below depend on what these inputs hold.
class CommandLineTest : public cli_test::TCommandScratch {
 protected:
  CommandLineTest() : TCommandScratch("command-line-test") {}
  void SetUp() override {
    TCommandScratch::SetUp();
    // Sets both a and b to "base", so later inputs show which of them they override. Of the two
    // startup entries, Here names the one file listed in files.txt and Gone names a file that is
    // not there, which gives the startup scan something to find.
    File("base.reg",
         "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n\"a\"=\"base\"\r\n\"b\"=\"base\"\r\n\r\n"
         "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
         "\"Gone\"=\"C:\\\\Program Files\\\\Gone\\\\gone.exe\"\r\n\"Here\"=\"C:\\\\Windows\\\\notepad.exe\"\r\n");
    // Changes only b, while over.reg changes only a, so the effect of each can be seen apart from
    // the other.
    File("in.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n\"b\"=\"in\"\r\n");
    File("over.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n\"a\"=\"over\"\r\n");
    File("files.txt", "C:\\Windows\\notepad.exe\r\n");
    File("backup.reg",
         "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\T\\Back]\r\n\"v\"=\"back\"\r\n");
    // Needs files.txt from above and makes the input of the unpack case. A failed assertion in
    // SetUp keeps the test body from running.
    ASSERT_EQ(Run({"pack", "@files.txt", "@packed.bin"}).Status, 0);
  }

  // Runs the command; "@name", alone or after "--option=", names a file in the scratch folder.
  badinput::TCommandResult Run(TArgs args) const {
    for (auto& a : args) {
      // Only the first @ counts, and only at the start or right after an equals sign: "@in.reg"
      // and "HKCU=@in.reg" both get the folder, and "C=@" becomes "C=" with the folder alone. The
      // arguments are taken by value, so the caller's table keeps its @ names for the next use.
      const size_t at = a.find('@');
      if (at != std::string::npos && (at == 0 || a[at - 1] == '=')) a.replace(at, 1, Dir.string() + "/");
    }
    return badinput::Regsweep(args);
  }
  std::string Read(const std::string& name) const { return platform::ReadHostFile((Dir / name).string()); }
};

// Each subcommand with its inputs before its own arguments, then after them: the same status, the same output
// and the same files written.
TEST_F(CommandLineTest, InputsBeforeOrAfterTheOtherArgumentsGiveTheSameResult) {
  // Scan and compare expect 1, as the scan finds the missing startup program and the two compared
  // files differ; the others expect 0. Written lists the files to compare between the two runs.
  const struct {
    const char* Name;
    TArgs InputsFirst, InputsLast;
    int Status;
    std::vector<std::string> Written;
  } cases[] = {
      {"scan",
       {"scan", "--reg", "@base.reg", "--files", "@files.txt", "--category", "stStartupPrograms", "--format", "json"},
       {"scan", "--category", "stStartupPrograms", "--format", "json", "--reg", "@base.reg", "--files", "@files.txt"},
       1,
       {}},
      {"export",
       {"export", "--reg", "@base.reg", "--reg", "@over.reg", "--root", "HKEY_CURRENT_USER", "--key", "Software\\T"},
       {"export", "--root", "HKEY_CURRENT_USER", "--key", "Software\\T", "--reg", "@base.reg", "--reg", "@over.reg"},
       0,
       {}},
      {"import",
       {"import", "--reg", "@base.reg", "@in.reg", "--dump", "@out.reg"},
       {"import", "@in.reg", "--dump", "@out.reg", "--reg", "@base.reg"},
       0,
       {"out.reg"}},
      {"dump",
       {"dump", "--reg", "@base.reg", "--reg=@over.reg", "--root", "HKCU"},
       {"dump", "--root", "HKCU", "--reg", "@base.reg", "--reg=@over.reg"},
       0,
       {}},
      {"fix",
       {"fix", "--reg", "@base.reg", "--files", "@files.txt", "--category", "stStartupPrograms", "--backup",
        "@fix-backup", "--out", "@fixed.reg"},
       {"fix", "--category", "stStartupPrograms", "--backup", "@fix-backup", "--out", "@fixed.reg", "--reg",
        "@base.reg", "--files", "@files.txt"},
       0,
       {"fix-backup/removed.reg", "fixed.reg"}},
      {"undo",
       {"undo", "--reg", "@base.reg", "@backup.reg", "--out", "@restored.reg"},
       {"undo", "@backup.reg", "--out", "@restored.reg", "--reg", "@base.reg"},
       0,
       {"restored.reg"}},
      {"compare",
       {"compare", "--format", "json", "@base.reg", "@in.reg"},
       {"compare", "@base.reg", "@in.reg", "--format", "json"},
       1,
       {}},
      {"unpack",
       {"unpack", "--max-size", "1000", "@packed.bin", "@unpacked.txt"},
       {"unpack", "@packed.bin", "@unpacked.txt", "--max-size", "1000"},
       0,
       {"unpacked.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> firstFiles;
    const auto first = Run(c.InputsFirst);
    EXPECT_EQ(first.Status, c.Status) << first.Output;
    for (const auto& name : c.Written) {
      // An assertion, as the file is read next. Its content is kept in memory because the file is
      // deleted before the second run.
      ASSERT_TRUE(fs::exists(Dir / name)) << name << "\n" << first.Output;
      firstFiles.push_back(Read(name));
      // A backup is a new folder each time: the first run's goes.
      fs::remove_all(Dir / *fs::path(name).begin());
    }
    const auto last = Run(c.InputsLast);
    EXPECT_EQ(last.Status, c.Status) << last.Output;
    // Both runs use the same folder and the same names, so paths in the output cannot make it
    // differ.
    EXPECT_EQ(last.Output, first.Output);
    for (size_t i = 0; i < c.Written.size(); ++i) {
      ASSERT_TRUE(fs::exists(Dir / c.Written[i])) << c.Written[i] << "\n" << last.Output;
      EXPECT_EQ(Read(c.Written[i]), firstFiles[i]) << c.Written[i];
    }
  }
}

// Later registration text overrides earlier, wherever the subcommand's own arguments stand between them.
TEST_F(CommandLineTest, RepeatedInputsApplyInTheOrderGiven) {
  // In the third case over.reg sets a, base.reg then resets a and b, and in.reg sets b last:
  // "base" and "in". The last case shows that import applies its own file after every --reg input,
  // even one given later: taken strictly from left to right, base.reg would have put b back to
  // "base".
  const struct {
    TArgs Args;
    const char* A;
    const char* B;
  } cases[] = {
      {{"dump", "--reg", "@base.reg", "--reg", "@over.reg"}, "over", "base"},
      {{"dump", "--reg", "@over.reg", "--reg", "@base.reg"}, "base", "base"},
      {{"dump", "--reg=@over.reg", "--root", "HKCU", "--reg", "@base.reg", "--reg", "@in.reg"}, "base", "in"},
      {{"import", "--reg", "@base.reg", "@in.reg", "--reg", "@over.reg", "--dump", "@out.reg"}, "over", "in"},
      {{"import", "--reg", "@over.reg", "@in.reg", "--reg", "@base.reg", "--dump", "@out.reg"}, "base", "in"},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.Args);
    SCOPED_TRACE(r.Output);
    ASSERT_EQ(r.Status, 0);
    // Import is checked by the file it dumps, dump by what it prints.
    const std::string text = c.Args[0] == "import" ? Read("out.reg") : r.Output;
    // The whole text can be searched, because no other key in these inputs has a value called a or
    // b.
    EXPECT_NE(text.find("\"a\"=\"" + std::string(c.A) + "\""), std::string::npos);
    EXPECT_NE(text.find("\"b\"=\"" + std::string(c.B) + "\""), std::string::npos);
  }
}

// A second value after a repeatable option is not taken as a second input: it is refused, named.
TEST_F(CommandLineTest, EachOccurrenceOfARepeatableOptionTakesOneValue) {
  // Extra is the part of the refused argument that is the same in every run. Run puts the scratch
  // folder in place of the @, so "D=@" is looked for as "D=" and a file by its name only. The undo
  // case gives backup.reg first, because over.reg would otherwise be accepted as the backup to
  // restore.
  const struct {
    TArgs Args;
    const char* Extra;
  } cases[] = {
      {{"dump", "--reg", "@base.reg", "@over.reg"}, "over.reg"},
      {{"scan", "--files", "@files.txt", "@base.reg", "--no-progress"}, "base.reg"},
      {{"export", "--key", "Software", "--drive", "C=@", "D=@"}, "D="},
      {{"dump", "--profile", "@files.txt", "@in.reg"}, "in.reg"},
      {{"fix", "--hive", "HKCU=@in.reg", "HKLM\\X=@over.reg", "--dry-run"}, "HKLM\\X="},
      {{"undo", "@backup.reg", "--reg", "@base.reg", "@over.reg"}, "over.reg"},
      {{"scan", "--category", "stStartupPrograms", "stFileExtensions", "--no-progress"}, "stFileExtensions"},
      {{"fix", "--category", "stStartupPrograms", "stFileExtensions", "--dry-run"}, "stFileExtensions"},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.Args);
    SCOPED_TRACE(c.Args[0] + " " + c.Args[1] + "\n" + r.Output);
    EXPECT_EQ(r.Status, 2);
    const size_t at = r.Output.find("not expected: ");
    ASSERT_NE(at, std::string::npos);
    // The search starts at the message, so the argument's name appearing earlier in the output
    // does not count.
    EXPECT_NE(r.Output.find(c.Extra, at), std::string::npos);
  }
}

// The options that name one machine or one user stay single.
TEST_F(CommandLineTest, WindowsAndUserAreGivenOnce) {
  // No file a or b is made in the folder; the error expected is about the option being given
  // twice, not about what it names.
  for (const char* option : {"--windows", "--user"}) {
    const auto r = Run({"dump", option, "@a", option, "@b"});
    SCOPED_TRACE(r.Output);
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Output.find(std::string(option) + ": At Most 1"), std::string::npos);
  }
}

}  // namespace
