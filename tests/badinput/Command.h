// Runs the regsweep command as a user does, for bad-input tests that check its exit status and message.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace badinput {

struct TCommandResult {
  int Status = -1;
  std::string Output;  // standard output and standard error together
};

inline std::string Quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline TCommandResult Regsweep(const std::vector<std::string>& args) {
  std::string cmd = Quoted(REGSWEEP_EXE);
  for (const auto& a : args) cmd += " " + Quoted(a);
  cmd += " 2>&1 </dev/null";
  TCommandResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.Output.append(buf.data(), n);
  const int status = ::pclose(p);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A folder of its own in the build tree for one test in this process.
inline std::string Scratch(const std::string& name) {
  const auto dir =
      std::filesystem::path(REGSWEEP_BINARY_DIR) / "test-data" / "badinput" / (name + "." + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace badinput
