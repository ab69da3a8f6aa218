// Process start times from /proc, so that a file left by a writer is told apart from a live writer's.
#include "platform/io/ProcessIdentity.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/io/HostFiles.h"

namespace platform {

namespace {
std::string ProcFile(const std::string& path) {
  try {
    return ReadHostFile(path);
  } catch (...) {
    return {};
  }
}
}  // namespace

uint64_t ProcessStartTime(pid_t pid) {
  if (pid <= 0) return 0;
  const std::string stat = ProcFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name in parentheses may hold spaces and parentheses; the fields after the last ')' do not.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::string_view rest = std::string_view(stat).substr(close + 1);
  // rest starts with " S ..." where S is field 3, the state; the start time is field 22.
  int field = 2;
  std::string_view state, start;
  while (!rest.empty() && field < 22) {
    const size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) break;
    rest.remove_prefix(begin);
    const size_t end = std::min(rest.find(' '), rest.size());
    ++field;
    if (field == 3) state = rest.substr(0, end);
    if (field == 22) start = rest.substr(0, end);
    rest.remove_prefix(end);
  }
  // A zombie has done all it will ever do to its files.
  if (start.empty() || state == "Z" || state == "X") return 0;
  return std::strtoull(std::string(start).c_str(), nullptr, 10);
}

bool ProcessRunning(pid_t pid, uint64_t startTime) {
  // Without a start time (no /proc when it was written) only the pid can say, and a reused one is taken
  // for the writer: a file is kept too long rather than removed under its writer.
  if (startTime == 0) return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
  return ProcessStartTime(pid) == startTime;
}

uint64_t OwnStartTime() { return ProcessStartTime(::getpid()); }

std::string OwnCommandLine() {
  std::string line = ProcFile("/proc/self/cmdline");
  while (!line.empty() && line.back() == '\0') line.pop_back();
  for (char& c : line)
    if (c == '\0' || c == '\n') c = ' ';
  return line;
}

}  // namespace platform
