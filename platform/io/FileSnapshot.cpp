// Snapshots of files: bytes, identity and hash taken from one open file, checked not to move meanwhile.
#include "platform/io/FileSnapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Exception.h"
#include "platform/io/HostFiles.h"

namespace platform {

namespace {
// Bounds the retries, so a file under constant writing ends in an error and not an endless loop.
constexpr int kAttempts = 5;

int64_t MtimeNs(const struct stat& st) { return int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec; }

// Mode, owner and change time are left out, so a chmod during the read does not force another
// attempt.
bool SameState(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && MtimeNs(a) == MtimeNs(b);
}

std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) throw EInputError(path, 0, std::strerror(errno));
  return real.get();
}

// Declared inside the loop of ReadSnapshot, so each `continue` closes the descriptor before the
// path is opened again.
struct TFd {
  int Fd;
  ~TFd() {
    if (Fd >= 0) ::close(Fd);
  }
};
}  // namespace

TFileSnapshot ReadSnapshot(const std::string& path) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const TFd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.Fd < 0) throw EInputError(path, 0, std::strerror(errno));
    struct stat before {};
    if (::fstat(file.Fd, &before) != 0) throw EInputError(path, 0, std::strerror(errno));
    if (!S_ISREG(before.st_mode)) throw EInputError(path, 0, "not a regular file");
    TFileSnapshot snap;
    snap.Path = path;
    // Resolved after the open, so a link switched in between could lead to a different file than
    // the one being read; the comparison of `named` with `after` below catches that.
    snap.Target = RealPath(path);
    snap.Bytes = ReadOpenFile(file.Fd, path);
    struct stat after {
    }, named{};
    // A file that grows from 100 to 120 bytes during the read differs here from `before`, and the
    // whole attempt starts over.
    if (::fstat(file.Fd, &after) != 0) throw EInputError(path, 0, std::strerror(errno));
    // The bytes must be the whole file as it stands at the resolved name, not one that moved meanwhile.
    if (!SameState(before, after) || after.st_size < 0 || static_cast<uint64_t>(after.st_size) != snap.Bytes.size() ||
        ::stat(snap.Target.c_str(), &named) != 0 || named.st_dev != after.st_dev || named.st_ino != after.st_ino)
      continue;
    // Taken from `after`: identity, size and time equal those in `before`, but mode and owner may
    // have changed meanwhile, and the later ones count.
    snap.Device = after.st_dev;
    snap.Inode = after.st_ino;
    snap.Size = static_cast<uint64_t>(after.st_size);
    snap.MtimeNs = MtimeNs(after);
    snap.Mode = after.st_mode;
    snap.Uid = after.st_uid;
    snap.Gid = after.st_gid;
    snap.Hash = Sha256(snap.Bytes);
    return snap;
  }
  throw EInputError(path, 0, "the file kept changing while it was read");
}

}  // namespace platform
