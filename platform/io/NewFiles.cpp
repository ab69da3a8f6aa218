// New files put in place without replacing, and new folders, both synced into their parent folder.
#include "platform/io/NewFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/Exception.h"
#include "platform/io/FileSeam.h"
#include "platform/io/ScratchFile.h"

namespace platform {

namespace {
// Raises unless nothing at all, not even a dangling symbolic link, has the name.
void RefuseExisting(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0)
    throw EInputError(path, 0,
                      S_ISLNK(st.st_mode) ? "a symbolic link is already there; it is never replaced"
                                          : "already exists; it is never replaced");
  if (errno != ENOENT) throw EInputError(path, 0, std::strerror(errno));
}

[[noreturn]] void NotNamed(const std::string& path, int error) {
  if (error == EEXIST) throw EInputError(path, 0, "already exists; it is never replaced");
  throw EInputError(path, 0, std::string("cannot give the new file its name: ") + std::strerror(error));
}

void SyncNewName(const std::string& path) {
  try {
    SyncFolder(FolderOf(path), path);
  } catch (const EInputError& e) {
    throw EInputError(path, 0, e.What + "; the file is written but may not survive a power loss");
  }
}
}  // namespace

void WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode) {
  RefuseExisting(path);
  TScratchFile scratch(path, path, 0600);
  scratch.Write(bytes);
  scratch.SetMode(mode & 07777);
  scratch.SyncAndVerify(bytes);
  scratch.CheckStillAtItsName();
  if (seam::RenameNoReplace(scratch.Path(), path) == 0) {
    scratch.Placed();
  } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    // A file system without renameat2 flags: a hard link takes the name just as atomically and fails as
    // well when it is taken; the scratch name is then removed by the scratch file itself.
    if (seam::Link(scratch.Path(), path) != 0) NotNamed(path, errno);
  } else {
    NotNamed(path, errno);
  }
  SyncNewName(path);
}

void MakeNewDirectory(const std::string& path, mode_t mode) {
  RefuseExisting(path);
  if (seam::Mkdir(path, mode) != 0) {
    if (errno == EEXIST) throw EInputError(path, 0, "already exists; it is never replaced");
    throw EInputError(path, 0, std::string("cannot make the folder: ") + std::strerror(errno));
  }
  SyncNewName(path);
}

}  // namespace platform
