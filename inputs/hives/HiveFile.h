// Binary registry hive files ("regf", as Windows keeps its registry on disk) read as libhivex reads them and
// mounted into the registry store at a key path, the way Windows loads a hive under a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "inputs/hives/HiveCells.h"

namespace platform {

class TRegistryStore;
class TRegKeyNode;

struct THiveInfo {
  size_t Keys = 0;  // the hive's root key included
  size_t Values = 0;
  int64_t LastModified = 0;  // the header's time stamp (Windows file time)
  std::string FullName;      // the full key name it was mounted at, such as HKEY_LOCAL_MACHINE\SYSTEM
  std::string File;          // the hive file read
  THiveFileStamp Read;       // what identified the file when it was read
  std::string Sha256;        // hex, of the bytes read, when no host file holds them (a hive in a disk image)
};

// Reads the hive and puts its root key's content at mountPath: "HKLM\SOFTWARE", "HKU\S-1-5-21-...", "HKCU",
// "HKCU\Software\Classes" or any key path, root names short or full. Names become UTF-8, whole (a NUL
// inside included); string-type data keeps the hive's UTF-16LE bytes; every type number and every data byte
// is kept. What was at mountPath is replaced (a link there included). A bad mount path, a file that is not a
// hive or a damaged hive (two subkeys or two values of one name, compared without regard to case, among the
// damage) raises EInputError naming the path or file, the key and what was wrong, with the system error
// behind it; the store is then unchanged.
THiveInfo MountHive(TRegistryStore& store, std::string_view mountPath, const std::string& file);

// The same over the bytes of a hive already read (source names them in messages).
THiveInfo MountHiveBytes(TRegistryStore& store, std::string_view mountPath, const std::string& source,
                         std::string_view bytes);

// The same from "MOUNT=FILE" (split at the first '=').
THiveInfo MountHiveOption(TRegistryStore& store, std::string_view option);

// The steps any reader of hive files shares with MountHive. The full name "HKEY_...\path" of a mount path
// (raises for an unknown root, an empty component or a merged root itself):
std::string HiveMountFullName(const TRegistryStore& store, std::string_view mountPath);
// The refusal of a file the reader could not open or take as a hive, code being the system error:
[[noreturn]] void RefuseHiveFile(const std::string& file, int code);
// The loaded tree put at the mount point, or refused naming the mount path when the store's limits forbid it:
void GraftHive(TRegistryStore& store, std::string_view mountPath, const std::string& fullName, TRegKeyNode& subtree);

}  // namespace platform
