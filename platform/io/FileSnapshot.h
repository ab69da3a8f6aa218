// A file as it was read once: its bytes and what identifies them, so that a later write can make sure the
// file is still what was read before it replaces it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/io/Sha256.h"

namespace platform {

struct TFileSnapshot {
  std::string Path;    // as given
  std::string Target;  // the real file after symbolic links: what a replacement writes
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t MtimeNs = 0;  // nanoseconds since the epoch
  mode_t Mode = 0;      // type and permission bits, as stat gives them
  uid_t Uid = 0;
  gid_t Gid = 0;
  TSha256 Hash{};
  std::string Bytes;
};

// Reads a regular file whole; a file that changes while it is read is read again. Raises EInputError naming
// the file when it cannot be read or keeps changing.
TFileSnapshot ReadSnapshot(const std::string& path);

}  // namespace platform
