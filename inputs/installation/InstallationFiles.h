// The files of an offline Windows installation, wherever they lie: a host folder (a mounted partition) or an
// NTFS volume read from a disk image. The loader finds its hives and profiles through this alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inputs/hives/HiveFile.h"

namespace platform {

class IFileSource;
class TRegistryStore;
class THostDirectorySource;

// A Windows path ("\\Windows\\System32", "Users\\Bob") as the upper-cased components Find takes; empty parts
// (a leading backslash, doubled ones) are left out.
std::vector<std::string> WindowsPathComponents(std::string_view windowsPath);

class IInstallationFiles {
 public:
  virtual ~IInstallationFiles() = default;
  // The folder or image, as messages name it.
  virtual const std::string& Name() const = 0;
  // Where the entry the upper-cased components name below the root lies, as MountHiveFile takes it (its
  // spelling on the volume); nullopt when it is missing. Folders are found too.
  virtual std::optional<std::string> Find(const std::vector<std::string>& components) const = 0;
  // Reads the hive found at where and mounts it, as MountHive does.
  virtual THiveInfo MountHiveFile(TRegistryStore& store, std::string_view mountPath,
                                  const std::string& where) const = 0;
  // The installation's files, to be served as drive C:.
  virtual std::shared_ptr<IFileSource> Drive() const = 0;
  // The volume's size and free bytes; 0 and 0 when they cannot be told.
  virtual std::pair<int64_t, int64_t> Space() const = 0;
};

// A host folder: found entries are host paths, hives read with MountHive.
class THostInstallationFiles : public IInstallationFiles {
 public:
  // Raises EInputError naming the folder when it is not one.
  explicit THostInstallationFiles(std::string root);
  const std::string& Name() const override { return FRoot; }
  std::optional<std::string> Find(const std::vector<std::string>& components) const override;
  THiveInfo MountHiveFile(TRegistryStore& store, std::string_view mountPath, const std::string& where) const override;
  std::shared_ptr<IFileSource> Drive() const override;
  std::pair<int64_t, int64_t> Space() const override;

 private:
  std::string FRoot;
  std::shared_ptr<THostDirectorySource> FFiles;
};

}  // namespace platform
