// File identity by device and inode, for existing paths and for paths a write would create.
#include "platform/io/FileIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Exception.h"
#include "platform/io/ScratchFile.h"

namespace platform {

namespace {
// As the kernel gives up on a chain of links.
constexpr int kMaxLinks = 40;
}  // namespace

// Reduces a path to the device and inode it leads to, so that different spellings compare equal.
// Links at the path's end are followed first; if nothing exists there, the search climbs to the
// nearest existing folder and keeps the remainder as part of the identity.
std::string ResolveLinks(const std::string& path) {
  std::string at = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    // A result that fills the buffer may have been cut short, so the link's own name is returned
    // instead.
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return at;
    target.resize(static_cast<size_t>(n));
    // A relative target counts from the link's folder: /a/l pointing to b/c gives /a/b/c.
    at = target[0] == '/' ? target : FolderOf(at) + "/" + target;
  }
  throw EInputError(path, 0, "too many levels of symbolic links");
}

TFileIdentity FileIdentity(const std::string& path) {
  std::string at = ResolveLinks(path);
  std::string rest;
  for (;;) {
    struct stat st {};
    if (::stat(at.c_str(), &st) == 0)
      return TFileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), rest};
    if (errno != ENOENT && errno != ENOTDIR) throw EInputError(path, 0, std::strerror(errno));
    const std::string folder = FolderOf(at);
    if (folder == at) throw EInputError(path, 0, std::strerror(errno));
    // With only /d existing, /d/new/x gathers x, then new/x.
    rest = rest.empty() ? NameOf(at) : NameOf(at) + "/" + rest;
    at = folder;
  }
}

bool SameFile(const std::string& a, const std::string& b) { return FileIdentity(a) == FileIdentity(b); }

}  // namespace platform
