// The one seam for every system call that changes a file of the user's: tests count these steps, fail the
// N-th with a chosen error, or end the process there as a crash would, and see that nothing is lost.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum TFileStep : uint8_t {
  fsOpen,             // open or create a file
  fsWrite,            // write bytes to an open file
  fsSyncFile,         // fsync a file
  fsSyncFolder,       // fsync a folder, making a rename or a new name durable
  fsChmod,            // fchmod
  fsChown,            // fchown
  fsSetXattr,         // copy one extended attribute
  fsRename,           // rename over whatever is at the new name
  fsRenameNoReplace,  // renameat2 with RENAME_NOREPLACE
  fsLink,             // link a new name to a file
  fsUnlink,           // remove a name
  fsMkdir,            // make a folder
  fsTruncate          // ftruncate
};

// The step's name as tests and messages show it: "open", "write", "fsync", ...
const char* FileStepName(TFileStep step);

struct TFileStepInfo {
  uint64_t Number;  // 1 for the first step of the process (or since ResetFileStepCount)
  TFileStep Kind;
  std::string Path;  // the file or folder the step acts on (for a rename or link, the new name)
};

// Called before each step. Returns 0 to let it run, or an errno value that the step then fails with as the
// system would have. A hook may also end the process (see CrashAtFileStep). Set it while no other thread
// writes files; an empty function removes it.
using TFileStepHook = std::function<int(const TFileStepInfo&)>;
void SetFileStepHook(TFileStepHook hook);

// Steps taken since the process started or the count was last reset; a test runs an operation once to learn
// how many steps it takes, then fails or crashes it at each of them in turn.
uint64_t FileStepCount();
void ResetFileStepCount();

// Hooks for the common cases: the step numbered `step` fails with `error`, or ends the process at once with
// `_exit(exitCode)` before running (meant for a forked child; when a child of that process takes the step, both
// end, the process by SIGKILL). Steps are numbered as FileStepCount counts them.
void FailFileStep(uint64_t step, int error);
void CrashAtFileStep(uint64_t step, int exitCode = 86);

// The seamed calls. Each returns what the system call returns (-1 with errno set on failure).
namespace seam {
int Open(const std::string& path, int flags, mode_t mode);
// Writes all of data at the file's offset, retrying short writes; one step however many calls it takes.
// A failure injected here writes the first half before it fails, as a full disk does.
int WriteAll(int fd, const std::string& path, std::string_view data);
// The same at offset, leaving the file's offset alone (a device's writes into a disk image).
int PWriteAll(int fd, const std::string& path, std::string_view data, off_t offset);
int SyncFile(int fd, const std::string& path);
int SyncFolder(int fd, const std::string& path);
int Chmod(int fd, const std::string& path, mode_t mode);
int Chown(int fd, const std::string& path, uid_t uid, gid_t gid);
int SetXattr(int fd, const std::string& path, const std::string& name, std::string_view value);
int Truncate(int fd, const std::string& path, off_t size);
int Rename(const std::string& from, const std::string& to);
int RenameNoReplace(const std::string& from, const std::string& to);
int Link(const std::string& from, const std::string& to);
int Unlink(const std::string& path);
int Mkdir(const std::string& path, mode_t mode);
}  // namespace seam

}  // namespace platform
