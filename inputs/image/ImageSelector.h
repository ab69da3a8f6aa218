// What --image names: a disk image, a volume image or a block device, and optionally which part of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct TImageSelector {
  std::string Text;               // as given, for messages
  std::string File;               // the host file or block device
  std::optional<int> Partition;   // FILE@N: the partition numbered N in the image's partition table
  std::optional<int64_t> Offset;  // FILE@OFFSET: the volume starts this many bytes into the file
};

// Numbers after the last '@' below this are partition numbers; from it on (and 0) they are byte offsets,
// since no partition starts before its table's first sector.
constexpr int64_t kFirstImageOffset = 512;

// "disk.img", "disk.img@2" (the second partition), "disk.img@1048576" (a volume 1 MiB in), "vol.img@0" (the
// file is the volume). A name whose text after its last '@' is not all digits is a file name whole. Raises
// EInputError naming the text for an empty file name or a number too large.
TImageSelector ParseImageSelector(const std::string& text);

}  // namespace platform
