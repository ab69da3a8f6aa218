// Findings as a scan sees them, and the independent readers.
#include "RepairFixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/FindingFingerprint.h"
#include "cli/InputIdentity.h"
#include "cli/RegFileCommands.h"
#include "platform/Machine.h"
#include "platform/io/FileSeam.h"
#include "platform/registry/RegistryTypes.h"

namespace repairtest {

using namespace cli;

namespace {
// Makes one shell word of any path. Nothing is special to the shell inside single quotes except
// the quote itself, which is written by closing the word, adding an escaped quote and opening it
// again: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command, giving its standard output and exit status.
std::string Capture(const std::string& cmd, int& status) {
  // The deleter closes the pipe if appending to the output throws.
  std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
  std::string out;
  if (!p) {
    // Not zero, so callers take a command that could not be started as failed.
    status = -1;
    return out;
  }
  std::array<char, 65536> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p.get())) > 0) out.append(buf.data(), n);
  // Releasing the pointer first keeps the pipe from being closed twice. The result is a wait
  // status, not a plain exit code, so callers only compare it with zero.
  status = ::pclose(p.release());
  return out;
}
}  // namespace

TFindingFields Finding(const std::string& category, const std::string& root, const std::string& key,
                       const std::string& error, const std::string& value, const std::string& reason) {
  TFindingFields f;
  f.Category = category;
  f.Root = root;
  f.Key = key;
  f.Value = value;
  f.Reason = reason;
  f.Action = "atDelete";
  f.Error = error;
  return f;
}

// Fingerprints come from what the hives hold at the time of the call, so call this before a repair
// changes them. The findings are taken by value, and the caller's own stay without fingerprints.
std::string Scanned(const std::vector<TInput>& inputs, std::vector<TFindingFields> findings) {
  platform::TMachine machine;
  platform::TScopedMachine scope(machine);
  const auto mounted = LoadInputs(machine, inputs);
  const std::string id = InputsId(RegistrySources(inputs, mounted));
  std::string text;
  for (auto& f : findings) {
    f.Fingerprint = FindingFingerprint(machine.Registry, f);
    f.Inputs = id;
    f.FileTree = HasFileTree(inputs) ? 1 : 0;
    text += FindingJson(f).dump() + "\n";
  }
  return text;
}

std::string Bare(const std::vector<TFindingFields>& findings) {
  std::string text;
  for (const auto& f : findings) text += FindingJson(f).dump() + "\n";
  return text;
}

bool WriteInstallation(const std::string& root, std::vector<hivetest::TTestKey> software,
                       const std::vector<hivetest::TTestKey>& system, const std::vector<hivetest::TTestKey>& user,
                       const std::vector<hivetest::TTestKey>& userClasses, TInstallation* where) {
  const TInstallation at{root + "/Windows/System32/config/", root + "/Users/Ann/"};
  std::filesystem::create_directories(at.Config);
  std::filesystem::create_directories(at.User + "AppData/Local/Microsoft/Windows");
  // This entry ties the SOFTWARE hive to the user's folder: C:\Users\Ann is root + "/Users/Ann" on
  // the host.
  software.insert(software.begin(),
                  hivetest::TTestKey{"Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-9-1001",
                                     {{"ProfileImagePath", platform::REG_SZ, hivetest::Utf16z("C:\\Users\\Ann")}}});
  // Set before the hives are written, so the caller has the paths even when the result is false.
  // The first hive that fails stops the rest from being written.
  if (where) *where = at;
  return hivetest::WriteTestHive(at.Config + "SOFTWARE", software) &&
         hivetest::WriteTestHive(at.Config + "SYSTEM", system) &&
         hivetest::WriteTestHive(at.Config + "DEFAULT", {{"Software", {}}}) &&
         hivetest::WriteTestHive(at.User + "NTUSER.DAT", user) &&
         hivetest::WriteTestHive(at.User + "AppData/Local/Microsoft/Windows/UsrClass.dat", userClasses);
}

std::string Dump(const std::vector<TInput>& inputs) {
  std::ostringstream out, err;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // After a failure the caller still gets whatever was written.
  EXPECT_EQ(RunDump(inputs, "", "", out, err), TExitStatus::Success) << err.str();
  return out.str();
}

bool TRegf::Available() { return std::system("command -v regfexport > /dev/null 2>&1") == 0; }

std::string TRegf::Export(const std::string& hive, std::string* why) {
  int status = 0;
  // Error output is merged into the text, so the check below sees messages from both streams.
  std::string text = Capture("regfexport " + Quoted(hive) + " 2>&1", status);
  // libregf gives up with a status and an "Unable to ..." line when a key or bin cannot be read.
  if (status != 0 || text.find("\nUnable to ") != std::string::npos) {
    if (why) *why = "regfexport refused " + hive + ": " + text.substr(0, 2000);
    return {};
  }
  // The first line names the tool's version.
  return text.substr(text.find('\n') + 1);
}

bool HivexReads(const std::string& hive, std::string* why) {
  int status = 0;
  // The order of the redirections matters: errors go to the pipe first, then the export itself is
  // discarded, so the text holds only what the tool complained about.
  const std::string text = Capture("hivexregedit --export " + Quoted(hive) + " '\\' 2>&1 > /dev/null", status);
  if (status != 0 && why) *why = "hivexregedit refused " + hive + ": " + text.substr(0, 2000);
  return status == 0;
}

int CrashedAt(uint64_t step, const std::function<int()>& f) {
  const pid_t pid = ::fork();
  // The child must never return into the test runner, so it leaves through _exit, which also skips
  // exit handlers and the flushing of buffers copied from the parent.
  if (pid == 0) {
    // The child inherits the parent's step count, so it is cleared before the crash is set.
    platform::ResetFileStepCount();
    platform::CrashAtFileStep(step, kCrashStatus);
    ::_exit(f());
  }
  int s = 0;
  ::waitpid(pid, &s, 0);
  // When f finishes before reaching the step, this is f's own result, so f should not return 86
  // itself.
  if (WIFEXITED(s)) return WEXITSTATUS(s);
  // Killed because a child of its own (a volume's writer) crashed at the step: the same crash.
  return WIFSIGNALED(s) && WTERMSIG(s) == SIGKILL ? kCrashStatus : -1;
}

}  // namespace repairtest
