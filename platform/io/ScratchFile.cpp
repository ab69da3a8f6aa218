// Scratch files beside a target: naming, writing, metadata, read-back, and the folder sync after placing one.
#include "platform/io/ScratchFile.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/Exception.h"
#include "platform/io/FileSeam.h"
#include "platform/io/ProcessIdentity.h"

namespace platform {

namespace {
// Prepares a new file under a scratch name in the target's own folder, so that it can be renamed
// into place within that folder. The name carries the writer's pid and start time, and
// ParseScratchName takes them out again. One descriptor, opened by the constructor, serves the
// writing, metadata, flush and read-back, and a failure is raised as EInputError under the name
// the caller wants shown. The destructor unlinks the scratch path unless Placed was called first.
constexpr std::string_view kScratchMark = ".regsweep-tmp.";

std::string Error(int error) { return std::strerror(error); }

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  // from_chars alone would take a minus sign and stop quietly at the first other character, so
  // "12x" would pass as 12. A number too large for T fails on the next line.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc{};
}

// The extended attribute names of an open file, empty when the file system keeps none.
std::vector<std::string> XattrNames(int fd) {
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0) return {};
    std::string list(static_cast<size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
    if (got <= 0) return {};
    std::vector<std::string> names;
    for (size_t at = 0; at < static_cast<size_t>(got);) {
      // Each name ends with a NUL: "user.a", NUL, "user.b", NUL is 14 bytes, giving names at 0 and
      // 7 and stopping at 14.
      const size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return names;
  }
}
}  // namespace

std::string ScratchName(const std::string& targetName) {
  // Atomic, so threads creating scratch files for the same target at once still get different
  // names.
  static std::atomic<uint64_t> sequence{0};
  return "." + targetName + std::string(kScratchMark) + std::to_string(::getpid()) + "." +
         std::to_string(OwnStartTime()) + "." + std::to_string(++sequence);
}

std::optional<TScratchName> ParseScratchName(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  // The last mark counts, since the target's name may itself contain one. In
  // ".a.reg.regsweep-tmp.12.345.1" the mark is at 6, which gives Name "a.reg", Pid 12 and
  // StartTime 345. A mark before 2 would leave no target name.
  const size_t mark = name.rfind(kScratchMark);
  if (mark == std::string_view::npos || mark < 2) return std::nullopt;
  const std::string_view tail = name.substr(mark + kScratchMark.size());
  const size_t dot1 = tail.find('.');
  const size_t dot2 = dot1 == std::string_view::npos ? dot1 : tail.find('.', dot1 + 1);
  if (dot2 == std::string_view::npos) return std::nullopt;
  TScratchName parsed;
  uint64_t seq = 0;
  if (!ParseNumber(tail.substr(0, dot1), parsed.Pid) ||
      !ParseNumber(tail.substr(dot1 + 1, dot2 - dot1 - 1), parsed.StartTime) ||
      !ParseNumber(tail.substr(dot2 + 1), seq) || parsed.Pid <= 0)
    return std::nullopt;
  parsed.Name = std::string(name.substr(1, mark - 1));
  return parsed;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/x" the part before the slash is empty, so the root has to be named outright.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolder(const std::string& folder, const std::string& shown) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw EInputError(shown, 0, "cannot open its folder " + folder + " to sync it: " + Error(errno));
  const int result = seam::SyncFolder(fd, folder);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (result != 0) throw EInputError(shown, 0, "cannot sync its folder " + folder + ": " + Error(error));
}

TScratchFile::TScratchFile(const std::string& target, const std::string& shown, mode_t createMode) : FShown(shown) {
  const std::string folder = FolderOf(target);
  // The root is dropped from the join, so a target "/x" gives "/.x" and the rest, without a double
  // slash.
  FPath = (folder == "/" ? "" : folder) + "/" + ScratchName(NameOf(target));
  // Opened for reading as well as writing because SyncAndVerify reads back through this
  // descriptor.
  FFd = seam::Open(FPath, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
  // Throwing here means the destructor never runs, so a file that already held the name is not
  // unlinked.
  if (FFd < 0) throw EInputError(shown, 0, "cannot create a file in the folder " + folder + ": " + Error(errno));
}

TScratchFile::~TScratchFile() {
  if (FFd >= 0) ::close(FFd);
  if (!FPlaced) seam::Unlink(FPath);
}

void TScratchFile::Fail(const std::string& what, int error) const {
  throw EInputError(FShown, 0, what + " (" + FPath + "): " + Error(error));
}

void TScratchFile::Write(std::string_view bytes) {
  if (seam::WriteAll(FFd, FPath, bytes) != 0) Fail("cannot write the new file", errno);
}

void TScratchFile::TakeMetadataOf(const struct stat& original, int originalFd) {
  struct stat mine {};
  if (::fstat(FFd, &mine) != 0) Fail("cannot read the new file's owner", errno);
  // Only a change of owner needs the privilege to make it; a file already ours keeps our owner untouched.
  if ((mine.st_uid != original.st_uid || mine.st_gid != original.st_gid) &&
      seam::Chown(FFd, FPath, original.st_uid, original.st_gid) != 0)
    Fail("cannot give the new file the owner " + std::to_string(original.st_uid) + ":" +
             std::to_string(original.st_gid) + " of the original",
         errno);
  // A negative descriptor skips the attributes; owner and mode come from the stat data alone.
  if (originalFd >= 0) {
    for (const std::string& name : XattrNames(originalFd)) {
      std::string value;
      ssize_t size = ::fgetxattr(originalFd, name.c_str(), nullptr, 0);
      // Asks for the size, then reads; if the value grew in between, the read fails with ERANGE
      // and the size is asked again. An empty value skips the loop and is still set on the new
      // file.
      while (size > 0) {
        value.resize(static_cast<size_t>(size));
        const ssize_t got = ::fgetxattr(originalFd, name.c_str(), value.data(), value.size());
        // Any other failure leaves the loop with size -1 and errno untouched for the check below.
        if (got >= 0 || errno != ERANGE) {
          size = got;
          break;
        }
        size = ::fgetxattr(originalFd, name.c_str(), nullptr, 0);  // grew meanwhile
      }
      if (size < 0) {
        if (errno == ENODATA) continue;  // removed meanwhile
        Fail("cannot read the extended attribute " + name + " of the original", errno);
      }
      // Cuts the buffer to what the last read returned, as the value may have shrunk since its
      // size was asked.
      value.resize(static_cast<size_t>(size));
      if (seam::SetXattr(FFd, FPath, name, value) != 0)
        Fail("cannot give the new file the extended attribute " + name, errno);
    }
  }
  // Last, since a change of owner clears the set-id bits and an access list sets the group bits.
  SetMode(original.st_mode & 07777);
}

void TScratchFile::SetMode(mode_t mode) {
  if (seam::Chmod(FFd, FPath, mode) != 0) Fail("cannot set the new file's mode", errno);
}

void TScratchFile::SyncAndVerify(std::string_view bytes) {
  if (seam::SyncFile(FFd, FPath) != 0) Fail("cannot flush the new file to disk", errno);
  // Read back through the same open file, which is the one that will be put in place.
  std::string back(bytes.size() + 1, '\0');
  size_t size = 0;
  // The buffer has one byte more than expected, so extra content shows: for 5 bytes written, a
  // 6-byte file reads as 6 and fails the comparison. A shorter file stops at end of file and fails
  // too.
  while (size < back.size()) {
    // pread takes its own offset, so the position left by writing does not matter.
    const ssize_t n = ::pread(FFd, back.data() + size, back.size() - size, static_cast<off_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("cannot read the new file back", errno);
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  if (size != bytes.size() || std::string_view(back.data(), size) != bytes)
    throw EInputError(FShown, 0, "the new file (" + FPath + ") does not read back as written");
}

void TScratchFile::CheckStillAtItsName() const {
  struct stat mine {
  }, named{};
  // Device and inode together identify a file. lstat keeps a symbolic link at the name from
  // passing for the file it points to, and a failed lookup counts as moved.
  if (::fstat(FFd, &mine) != 0 || ::lstat(FPath.c_str(), &named) != 0 || mine.st_dev != named.st_dev ||
      mine.st_ino != named.st_ino)
    throw EInputError(FShown, 0, "the new file (" + FPath + ") was moved or replaced by someone else");
}

}  // namespace platform
