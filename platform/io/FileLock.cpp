// Run-long locks on files to be written: lock files beside them, locked with open-file-description locks.
#include "platform/io/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/FileSeam.h"
#include "platform/io/ProcessIdentity.h"
#include "platform/io/ScratchFile.h"

namespace platform {

namespace {
// Bounds the restarts when the lock file is replaced under us again and again.
constexpr int kAttempts = 100;

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[64];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local) ? text : "an unknown time";
}

// The holder's line; a holder that has just taken the lock may not have written it yet.
std::string ReadHolder(int fd) {
  for (int wait = 0; wait < 20; ++wait) {
    std::string line(4096, '\0');
    const ssize_t n = ::pread(fd, line.data(), line.size(), 0);
    line.resize(n > 0 ? static_cast<size_t>(n) : 0);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\0')) line.pop_back();
    if (!line.empty()) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "a run that has not named itself";
}

bool SameInode(int fd, const std::string& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}
}  // namespace

std::string LockFileOf(const std::string& path) {
  const std::string target = ResolveLinks(path);
  const std::string folder = FolderOf(target);
  return (folder == "/" ? "" : folder) + "/." + NameOf(target) + ".regsweep-lock";
}

TFileLock::TFileLock(const std::string& path, const std::string& holder) : FPath(path), FLockPath(LockFileOf(path)) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = seam::Open(FLockPath, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw EInputError(path, 0, "cannot make the lock file " + FLockPath + ": " + std::strerror(errno));
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
      const int error = errno;
      if (error == EAGAIN || error == EACCES) {
        const std::string other = ReadHolder(fd);
        ::close(fd);
        throw EInputError(path, 0, "is being changed by another regsweep (" + other + ")");
      }
      ::close(fd);
      throw EInputError(path, 0, "cannot lock " + FLockPath + ": " + std::strerror(error));
    }
    if (!SameInode(fd, FLockPath)) {
      ::close(fd);
      continue;
    }
    FFd = fd;
    // The line only informs whoever finds the file locked; the lock holds without it, so a failure to write
    // it does not stop the run.
    const std::string line = "pid " + std::to_string(::getpid()) + ": " + (holder.empty() ? OwnCommandLine() : holder) +
                             ", since " + Now() + "\n";
    if (seam::Truncate(FFd, FLockPath, 0) == 0) seam::WriteAll(FFd, FLockPath, line);
    return;
  }
  throw EInputError(path, 0, "cannot lock " + FLockPath + ": it keeps being replaced");
}

TFileLock::~TFileLock() {
  if (FFd < 0) return;
  // Removed while still held, and only if the name is still ours (see the header).
  if (SameInode(FFd, FLockPath)) seam::Unlink(FLockPath);
  ::close(FFd);
}

std::optional<std::string> TryDescribeHolder(const std::string& path) {
  const std::string lockPath = LockFileOf(path);
  const int fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct flock probe = WholeFile(F_WRLCK);
  std::optional<std::string> holder;
  if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) holder = ReadHolder(fd);
  ::close(fd);
  return holder;
}

}  // namespace platform
