// The repairs' backups found in a folder, for the window's choice of what to undo: every folder holding a
// manifest, newest first, then the folders named as the window names backups that hold none, which are
// backups a repair never finished and nothing can be put back from.
#pragma once

#include <string>
#include <vector>

namespace desk {

inline constexpr const char* kBackupStem = "regsweep-backup";

struct TBackupEntry {
  std::string Path;
  std::string Created;  // UTC, ISO 8601, from the manifest
  bool Finished = false;
  std::string Why;  // for one that is not finished, or whose manifest does not read
};

std::vector<TBackupEntry> FindBackups(const std::string& folder);

// The line the window shows for a backup.
std::string BackupLine(const TBackupEntry& entry);

}  // namespace desk
