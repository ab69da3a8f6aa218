// The command's standard output on a full disk: the loss shows in the status and a message, whatever the
// command had found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Command.h"
#include "inputs/hives/HiveTestData.h"
#include "platform/io/HostFiles.h"

namespace {

using badinput::Quoted;

struct TOutputRun {
  int Status = -1;
  std::string Errors;
};

// Standard output to /dev/full, standard error read back.
TOutputRun ToFullDisk(const std::string& args) {
  const std::string cmd = Quoted(REGSWEEP_EXE) + " " + args + " 2>&1 >/dev/full </dev/null";
  TOutputRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.Errors.append(buf, n);
  const int status = ::pclose(p);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Output, AFullDiskEndsWithStatusTwoAndSaysSo) {
  // The sample scan has findings (status 1 when written); the dump of nothing is only a header.
  for (const char* args : {"scan --no-progress", "dump", "scan --no-progress --format json"}) {
    const TOutputRun r = ToFullDisk(args);
    EXPECT_EQ(r.Status, 2) << args;
    EXPECT_NE(r.Errors.find("the standard output could not be written"), std::string::npos) << args << ": " << r.Errors;
  }
  const badinput::TCommandResult ok = badinput::Regsweep({"dump"});
  EXPECT_EQ(ok.Status, 0);
  EXPECT_EQ(ok.Output.rfind("Windows Registry Editor Version 5.00", 0), 0u) << ok.Output;
}

}  // namespace

// A file written by a command never replaces what it read: each destination naming an input (or a hive
// mounted from one) under any spelling is refused with status 2, the input kept byte for byte.
TEST(Output, ADestinationThatIsAnInputIsRefusedAndTheInputKept) {
  const std::string dir = hivetest::ScratchDirectory("output-over-input");
  const std::string reg = dir + "/in.reg", hive = dir + "/hive.dat";
  const std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kept]\r\n\"Name\"=\"value\"\r\n";
  std::vector<std::vector<std::string>> runs = {
      {"dump", "--reg", reg, "--out", reg},
      {"dump", "--reg", reg, "--out", dir + "/./in.reg"},
      {"export", "--reg", reg, "--root", "HKCU", "--key", "Software", "--out", reg},
      {"import", "--reg", reg, reg, "--dump", reg},
      {"pack", reg, reg},
      {"unpack", reg, dir + "/./in.reg"},
  };
  const bool hiveTest = hivetest::WriteTestHive(hive, {{"Software\\Kept", {}}});
  if (hiveTest) {
    runs.push_back({"dump", "--hive", "HKCU=" + hive, "--out", hive});
    runs.push_back({"export", "--hive", "HKCU=" + hive, "--root", "HKCU", "--key", "Software", "--out", hive});
  }
  const std::string hiveBytes = hiveTest ? platform::ReadHostFile(hive) : std::string();
  for (const auto& args : runs) {
    platform::WriteHostFile(reg, text);
    const badinput::TCommandResult r = badinput::Regsweep(args);
    EXPECT_EQ(r.Status, 2) << args[0] << " " << args.back() << ": " << r.Output;
    EXPECT_NE(r.Output.find("refused as"), std::string::npos) << args[0] << ": " << r.Output;
    EXPECT_TRUE(platform::ReadHostFile(reg) == text) << args[0] << " " << args.back();
    if (hiveTest) {
      EXPECT_TRUE(platform::ReadHostFile(hive) == hiveBytes) << args[0] << " " << args.back();
    }
  }
}
