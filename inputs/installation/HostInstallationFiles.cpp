// An installation's files in a host folder.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "inputs/installation/InstallationFiles.h"
#include "platform/Exception.h"
#include "platform/files/FileSystem.h"

namespace platform {

// Serves an installation from a host folder. The constructor refuses a root that stat cannot reach
// or that is no directory, then makes the one THostDirectorySource that Find and Drive share.
// Find's result is a host path, which MountHiveFile hands on to MountHive unchanged.
THostInstallationFiles::THostInstallationFiles(std::string root) : FRoot(std::move(root)) {
  struct stat st {};
  if (::stat(FRoot.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw EInputError(FRoot, 0, "not a directory");
  FFiles = std::make_shared<THostDirectorySource>(FRoot);
}

std::optional<std::string> THostInstallationFiles::Find(const std::vector<std::string>& components) const {
  return FFiles->HostPath(components);
}

THiveInfo THostInstallationFiles::MountHiveFile(TRegistryStore& store, std::string_view mountPath,
                                                const std::string& where) const {
  return MountHive(store, mountPath, where);
}

std::shared_ptr<IFileSource> THostInstallationFiles::Drive() const { return FFiles; }

std::pair<int64_t, int64_t> THostInstallationFiles::Space() const {
  struct statvfs vfs {};
  if (::statvfs(FRoot.c_str(), &vfs) != 0) return {0, 0};
  // Both counts are in units of f_frsize, and f_bavail leaves out blocks reserved for the
  // superuser: 1000 blocks of 4096 bytes give 4096000.
  return {static_cast<int64_t>(vfs.f_blocks) * static_cast<int64_t>(vfs.f_frsize),
          static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize)};
}

}  // namespace platform
