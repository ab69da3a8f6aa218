// Reading the partition table through libblkid.
#include "inputs/image/PartitionTable.h"

#include <blkid.h>

#include <cerrno>
#include <cstring>

#include "platform/Exception.h"

namespace platform {

namespace {
// Owns the probe, so it is freed on each way out of the function, throws included. Probe is null
// when the file could not be opened, and the caller has to check that.
struct TProbe {
  blkid_probe Probe;
  explicit TProbe(const std::string& file) : Probe(blkid_new_probe_from_filename(file.c_str())) {}
  ~TProbe() {
    if (Probe) blkid_free_probe(Probe);
  }
  TProbe(const TProbe&) = delete;
  TProbe& operator=(const TProbe&) = delete;
};
constexpr int64_t kSector = 512;  // libblkid counts partitions in 512-byte sectors whatever the device's
}  // namespace

TPartitionTable ReadPartitionTable(const std::string& source, const std::string& file) {
  // Cleared so that the message cannot show an error left by an earlier call; if the open sets
  // none, EIO stands in.
  errno = 0;
  TProbe probe(file);
  if (!probe.Probe) throw EInputError(source, 0, std::string("cannot open: ") + std::strerror(errno ? errno : EIO));
  TPartitionTable table;
  table.ImageSize = blkid_probe_get_size(probe.Probe);
  blkid_probe_enable_superblocks(probe.Probe, 0);
  blkid_probe_enable_partitions(probe.Probe, 1);
  // Only a negative result is a failure. An image without a table has a null list below and
  // returns with ImageSize alone filled in.
  if (blkid_do_fullprobe(probe.Probe) < 0) throw EInputError(source, 0, "its partition table cannot be read");
  blkid_partlist list = blkid_probe_get_partitions(probe.Probe);
  if (!list) return table;
  if (blkid_parttable root = blkid_partlist_get_table(list)) {
    if (const char* kind = blkid_parttable_get_type(root)) table.Kind = kind;
  }
  const int count = blkid_partlist_numof_partitions(list);
  for (int i = 0; i < count; ++i) {
    blkid_partition p = blkid_partlist_get_partition(list, i);
    if (!p || blkid_partition_is_extended(p)) continue;
    // Sectors become bytes: a start of 2048 gives an Offset of 1048576.
    table.Partitions.push_back(
        {blkid_partition_get_partno(p), blkid_partition_get_start(p) * kSector, blkid_partition_get_size(p) * kSector});
  }
  return table;
}

}  // namespace platform
