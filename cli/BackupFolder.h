// A repair's backup as a folder of its own, made new by the repair (an existing path is refused):
//   manifest.json  written last, so a folder without it is a backup that was never finished (and the repair
//                  changed nothing): which hives the repair changed, the SHA-256 and size of each as it was
//                  read and as the repair wrote it, and what it removed from each
//   removed.reg    what was removed, as Version 5.00 registration text with "; place" lines (for people,
//                  and for keys that no hive file holds, such as those of --reg inputs)
//   hives/N-NAME   each changed hive byte for byte as it was read, before the repair
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct TFileSnapshot;
}

namespace cli {

// One removal inside a hive, by its path below the hive's root key.
struct THiveRemoval {
  bool WholeKey = true;
  std::string Path;   // "" is the hive's root key
  std::string Value;  // for a value
  size_t Place = 0;   // for a value: its place among the key's values
};

struct TBackupHive {
  std::string File;   // the hive file changed (the target, when it was given through a symbolic link)
  std::string Mount;  // the full key name it was mounted at
  std::string Copy;   // the original's name inside the backup folder ("hives/1-SYSTEM")
  uint64_t Size = 0;
  std::string Sha256;  // of the original
  uint64_t WrittenSize = 0;
  std::string WrittenSha256;  // of what the command put in its place
  std::vector<THiveRemoval> Removals;
};

struct TBackupManifest {
  std::string Command;  // "fix" or "undo"
  std::string Created;  // UTC, ISO 8601
  std::vector<TBackupHive> Hives;
};

// What the manifest says of a hive read as was and replaced by written.
TBackupHive BackupHiveOf(const platform::TFileSnapshot& was, const std::string& mount, std::string_view written,
                         std::vector<THiveRemoval> removals = {});

inline constexpr std::string_view kBackupManifest = "manifest.json";
inline constexpr std::string_view kBackupText = "removed.reg";

// Makes the folder and writes everything into it, each file written new, read back and synced, the
// manifest last. originals[i] is the original of manifest.Hives[i], whose Copy this names. Raises
// EInputError naming the path when the folder exists or anything cannot be written.
void WriteBackupFolder(const std::string& dir, TBackupManifest& manifest,
                       const std::vector<std::string_view>& originals, std::string_view removedText);

// Whether path is a folder (a backup of this form, or something that claims to be one).
bool IsBackupFolder(const std::string& path);

// The manifest; raises EInputError naming the file for a folder without one (an unfinished backup) or a
// manifest that does not read.
TBackupManifest ReadBackupManifest(const std::string& dir);

// The original bytes of a hive, checked against the manifest's size and SHA-256; raises EInputError
// naming the copy when they differ.
std::string ReadBackupCopy(const std::string& dir, const TBackupHive& hive);

}  // namespace cli
