// Replace-by-rename of existing files, with the checks that the file is still the one that was read.
#include "platform/io/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/FileSeam.h"
#include "platform/io/FileSnapshot.h"
#include "platform/io/HostFiles.h"
#include "platform/io/ScratchFile.h"

namespace platform {

namespace {
// Owns one descriptor and closes it on every way out, also when a check throws. Copying is deleted
// because two copies would close the same descriptor twice. St can be filled by a plain stat while
// Fd stays -1.
struct TOpenFile {
  int Fd = -1;
  struct stat St {};
  TOpenFile() = default;
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;
  ~TOpenFile() {
    if (Fd >= 0) ::close(Fd);
  }
};

// Widened to 64 bits before the multiplication: 2 s and 5 ns give 2000000005.
int64_t MtimeNs(const struct stat& st) { return int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec; }

[[noreturn]] void Changed(const TFileSnapshot& was, const std::string& how) {
  throw EInputError(was.Path, 0, "changed since it was read (" + how + "); it was left as it is");
}

// Opens the file at the snapshot's target and raises unless it is still the file and the bytes that were read.
void CheckUnchanged(const TFileSnapshot& was, TOpenFile& file) {
  // With a null buffer realpath allocates the result by malloc, so it must go back through free.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(was.Path.c_str(), nullptr), &std::free);
  if (!real) Changed(was, std::string("it cannot be found: ") + std::strerror(errno));
  if (was.Target != real.get()) Changed(was, std::string("it now leads to ") + real.get());
  // The target was already resolved, so O_NOFOLLOW fails on a link put there since; O_NONBLOCK
  // keeps the open from waiting if a FIFO now has the name.
  file.Fd = ::open(was.Target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file.Fd < 0) Changed(was, std::string("it cannot be opened: ") + std::strerror(errno));
  if (::fstat(file.Fd, &file.St) != 0) Changed(was, std::strerror(errno));
  // From here on the checks look at the opened descriptor, not the name, and run from cheap to
  // costly.
  if (file.St.st_dev != was.Device || file.St.st_ino != was.Inode) Changed(was, "another file has taken its place");
  if (static_cast<uint64_t>(file.St.st_size) != was.Size)
    Changed(was, "its size is now " + std::to_string(file.St.st_size) + " bytes, not " + std::to_string(was.Size));
  if (MtimeNs(file.St) != was.MtimeNs) Changed(was, "its modification time is not the one it had");
  std::string now;
  try {
    now = ReadOpenFile(file.Fd, was.Target);
  } catch (const EInputError& e) {
    Changed(was, "it cannot be read again: " + e.What);
  }
  // Catches a rewrite of the same length whose modification time was set back, which the checks
  // above let through.
  if (Sha256(now) != was.Hash) Changed(was, "its bytes are not the ones read");
}

// Renames the finished scratch file over target and syncs the folder.
void PutInPlace(TScratchFile& scratch, const std::string& target, const std::string& shown) {
  scratch.CheckStillAtItsName();
  if (seam::Rename(scratch.Path(), target) != 0)
    throw EInputError(shown, 0, std::string("cannot put the new file in place: ") + std::strerror(errno));
  // Must come before the folder sync, which can throw: the scratch name is already gone and the
  // target holds the new bytes.
  scratch.Placed();
  try {
    SyncFolder(FolderOf(target), shown);
  } catch (const EInputError& e) {
    throw EInputError(shown, 0, e.What + "; the new content is in place but may not survive a power loss");
  }
}
}  // namespace

// `before` stays open to the end, so its inode number cannot be reused for a new file and the
// second check still compares like with like. It also supplies the metadata to copy.
void ReplaceFile(const TFileSnapshot& was, std::string_view bytes) {
  TOpenFile before;
  CheckUnchanged(was, before);
  // Kept private to the owner until the original's mode is copied, so the content is never
  // readable more widely than the original allowed.
  TScratchFile scratch(was.Target, was.Path, 0600);
  scratch.Write(bytes);
  scratch.TakeMetadataOf(before.St, before.Fd);
  scratch.SyncAndVerify(bytes);
  TOpenFile last;
  // Repeated in full, since writing and syncing the scratch file may take long enough for someone
  // else to change the original.
  CheckUnchanged(was, last);
  PutInPlace(scratch, was.Target, was.Path);
}

void ReplaceOrCreateFile(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveLinks(path);
  TOpenFile original;
  const bool exists = ::stat(target.c_str(), &original.St) == 0;
  // Only a missing file means "create"; another error, such as a denied folder, must not be taken
  // for that.
  if (!exists && errno != ENOENT) throw EInputError(path, 0, std::strerror(errno));
  if (exists && S_ISDIR(original.St.st_mode)) throw EInputError(path, 0, "is a folder");
  if (exists && !S_ISREG(original.St.st_mode)) throw EInputError(path, 0, "not a regular file");
  // Only for its extended attributes; a file we may not read still keeps its owner and mode.
  if (exists) original.Fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  TScratchFile scratch(target, path, exists ? 0600 : 0666);
  scratch.Write(bytes);
  if (exists) scratch.TakeMetadataOf(original.St, original.Fd);
  scratch.SyncAndVerify(bytes);
  PutInPlace(scratch, target, path);
}

}  // namespace platform
