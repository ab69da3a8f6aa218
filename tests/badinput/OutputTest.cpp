// The command's standard output on a full disk: the loss shows in the status and a message, whatever the
// command had found.
#include <gtest/gtest.h>

#include "Command.h"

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
