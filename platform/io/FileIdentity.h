// Which file a path stands for, by device and inode after symbolic links, so that two names of one file
// (links of either kind, other spellings) are known to be the same file.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  // Empty when the file exists. For a path that does not exist yet: its path below the nearest folder that
  // does, whose device and inode the identity then holds.
  std::string Rest;
  bool Exists() const { return Rest.empty(); }
  friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

// Raises EInputError naming the path when not even a folder above it can be found.
TFileIdentity FileIdentity(const std::string& path);

// Whether the two paths are, or would create, the same file.
bool SameFile(const std::string& a, const std::string& b);

// Follows symbolic links at the end of path (also a link to nothing) to the name that is really written
// when path is written; the path itself when it is no link.
std::string ResolveLinks(const std::string& path);

}  // namespace platform
