// A call in a forked child that reports its outcome over a pipe.
#include "cli/IsolatedCall.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Exception.h"
#include "platform/io/FileSeam.h"

namespace cli {

namespace {

void WriteAll(int fd, const std::string& s) {
  for (size_t done = 0; done < s.size();) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string ReadAll(int fd) {
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return out;
    out.append(buf, static_cast<size_t>(n));
  }
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status))
    return "was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
  if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status)) + " without a result";
  return "ended without a result";
}

}  // namespace

TIsolatedOutcome CallIsolated(const std::function<std::string()>& call) {
  // The step count lives in a page the child shares once it exists.
  platform::FileStepCount();
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    throw platform::Exception(std::string("cannot make a pipe: ") + std::strerror(errno));
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int code = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    throw platform::Exception(std::string("cannot start a process: ") + std::strerror(code));
  }
  if (pid == 0) {
    ::close(fds[0]);
    // The first byte says how the call ended: 'C' returned (its result follows), 'E' raised (its message).
    std::string said;
    try {
      said = "C" + call();
    } catch (const std::exception& e) {
      said = std::string("E") + e.what();
    } catch (...) {
      said = "Eraised an unknown error";
    }
    WriteAll(fds[1], said);
    ::_exit(0);
  }
  ::close(fds[1]);
  const std::string said = ReadAll(fds[0]);
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  TIsolatedOutcome outcome;
  if (!said.empty() && said[0] == 'C') {
    outcome.Completed = true;
    outcome.Result = said.substr(1);
  } else if (!said.empty() && said[0] == 'E') {
    outcome.Error = said.substr(1);
  } else {
    outcome.Died = HowItEnded(status);
  }
  return outcome;
}

}  // namespace cli
