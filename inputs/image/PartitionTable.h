// The partitions of a disk image or block device, as libblkid reads its MBR or GPT table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct TPartition {
  int Number = 0;      // as the table numbers it (logical MBR partitions from 5)
  int64_t Offset = 0;  // bytes from the start of the image
  int64_t Size = 0;    // bytes
};

struct TPartitionTable {
  std::string Kind;  // "dos", "gpt", ...; empty when the image has no partition table
  int64_t ImageSize = 0;
  std::vector<TPartition> Partitions;  // extended MBR containers left out
};

// Raises EInputError naming source when the file cannot be opened or probed.
TPartitionTable ReadPartitionTable(const std::string& source, const std::string& file);

}  // namespace platform
