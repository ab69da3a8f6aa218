// The seam under every change to a user's file: counts each step, asks the hook, then makes the call.
#include "platform/io/FileSeam.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <new>

namespace platform {

namespace {
// In a page shared with forked children, so that the steps a child takes for this process (the writer of a
// volume inside a disk image) are counted, and a hook's step number is reached, as if this process took them.
std::atomic<uint64_t>& Steps() {
  static std::atomic<uint64_t>* steps = [] {
    void* page =
        ::mmap(nullptr, sizeof(std::atomic<uint64_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    static std::atomic<uint64_t> own{0};
    return page == MAP_FAILED ? &own : new (page) std::atomic<uint64_t>{0};
  }();
  return *steps;
}

TFileStepHook& Hook() {
  static TFileStepHook hook;
  return hook;
}

// Counts the step and returns the error the hook asks for, 0 to go ahead.
int Enter(TFileStep kind, const std::string& path) {
  const uint64_t number = ++Steps();
  if (!Hook()) return 0;
  return Hook()(TFileStepInfo{number, kind, path});
}

int Fail(int error) {
  errno = error;
  return -1;
}

// At the file's offset, or at `at` when it is not negative.
int WriteSome(int fd, std::string_view data, off_t at = -1) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = at < 0 ? ::write(fd, data.data() + done, data.size() - done)
                             : ::pwrite(fd, data.data() + done, data.size() - done, at + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}
}  // namespace

const char* FileStepName(TFileStep step) {
  static const char* const names[] = {
      "open", "write",  "fsync", "fsync folder", "fchmod", "fchown", "setxattr", "rename", "rename without replacing",
      "link", "unlink", "mkdir", "ftruncate"};
  static_assert(std::size(names) == fsTruncate + 1, "a name for every step");
  return step < std::size(names) ? names[step] : "step";
}

void SetFileStepHook(TFileStepHook hook) { Hook() = std::move(hook); }
uint64_t FileStepCount() { return Steps().load(); }
void ResetFileStepCount() { Steps() = 0; }

void FailFileStep(uint64_t step, int error) {
  SetFileStepHook([step, error](const TFileStepInfo& info) { return info.Number == step ? error : 0; });
}

void CrashAtFileStep(uint64_t step, int exitCode) {
  const pid_t owner = ::getpid();
  SetFileStepHook([step, exitCode, owner](const TFileStepInfo& info) {
    if (info.Number != step) return 0;
    // A child taking the step for the process (the writer of a volume) crashes with it, as power lost would.
    if (::getpid() != owner) ::kill(owner, SIGKILL);
    ::_exit(exitCode);
  });
}

namespace seam {

int Open(const std::string& path, int flags, mode_t mode) {
  if (const int e = Enter(fsOpen, path)) return Fail(e);
  return ::open(path.c_str(), flags, mode);
}

int WriteAll(int fd, const std::string& path, std::string_view data) {
  if (const int e = Enter(fsWrite, path)) {
    WriteSome(fd, data.substr(0, data.size() / 2));
    return Fail(e);
  }
  return WriteSome(fd, data);
}

int PWriteAll(int fd, const std::string& path, std::string_view data, off_t offset) {
  if (const int e = Enter(fsWrite, path)) {
    WriteSome(fd, data.substr(0, data.size() / 2), offset);
    return Fail(e);
  }
  return WriteSome(fd, data, offset);
}

int SyncFile(int fd, const std::string& path) {
  if (const int e = Enter(fsSyncFile, path)) return Fail(e);
  return ::fsync(fd);
}

int SyncFolder(int fd, const std::string& path) {
  if (const int e = Enter(fsSyncFolder, path)) return Fail(e);
  return ::fsync(fd);
}

int Chmod(int fd, const std::string& path, mode_t mode) {
  if (const int e = Enter(fsChmod, path)) return Fail(e);
  return ::fchmod(fd, mode);
}

int Chown(int fd, const std::string& path, uid_t uid, gid_t gid) {
  if (const int e = Enter(fsChown, path)) return Fail(e);
  return ::fchown(fd, uid, gid);
}

int SetXattr(int fd, const std::string& path, const std::string& name, std::string_view value) {
  if (const int e = Enter(fsSetXattr, path)) return Fail(e);
  return ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
}

int Truncate(int fd, const std::string& path, off_t size) {
  if (const int e = Enter(fsTruncate, path)) return Fail(e);
  return ::ftruncate(fd, size);
}

int Rename(const std::string& from, const std::string& to) {
  if (const int e = Enter(fsRename, to)) return Fail(e);
  return ::rename(from.c_str(), to.c_str());
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (const int e = Enter(fsRenameNoReplace, to)) return Fail(e);
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int Link(const std::string& from, const std::string& to) {
  if (const int e = Enter(fsLink, to)) return Fail(e);
  return ::link(from.c_str(), to.c_str());
}

int Unlink(const std::string& path) {
  if (const int e = Enter(fsUnlink, path)) return Fail(e);
  return ::unlink(path.c_str());
}

int Mkdir(const std::string& path, mode_t mode) {
  if (const int e = Enter(fsMkdir, path)) return Fail(e);
  return ::mkdir(path.c_str(), mode);
}

}  // namespace seam
}  // namespace platform
