// What every cluster of an NTFS volume holds, and the figures a defragmenter shows: read from the volume's
// allocation bitmap, the MFT's place and reserved zone, and every file record's run lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "inputs/image/NtfsRecordWalk.h"

namespace platform {

class TNtfsVolume;

enum TClusterKind : uint8_t {
  ckFree,        // free, outside the MFT zone
  ckUsed,        // in use by folders' indexes, other attributes, or by nothing a record names
  ckFile,        // a file's data in one piece
  ckSystem,      // the volume's own files: records 0 to 23 but the root, and everything below $Extend
  ckFragmented,  // a file's data where some stream of it lies in more than one piece
  ckMft,         // the MFT's own data
  ckMftZone,     // free, inside the zone kept for the MFT to grow into
};
constexpr int kClusterKinds = 7;

struct TFragmentedFile {
  uint64_t Ref = 0;
  std::string Path;              // "\Users\Bob\big.dat"
  int64_t Fragments = 0;         // pieces of all its data streams together
  int64_t Size = 0;              // bytes of all its data streams together
  std::vector<TNtfsRun> Pieces;  // where they lie, stream by stream, in each stream's order
};

// Clusters owned by one kind, as the records claim them.
struct TMapExtent {
  int64_t Lcn = 0;
  int64_t Length = 0;
  TClusterKind Kind = ckUsed;
};

using TKindTally = std::array<int64_t, kClusterKinds>;

struct TVolumeMap {
  int64_t ClusterSize = 0;
  int64_t Clusters = 0;
  int64_t UsedClusters = 0;  // as the allocation bitmap marks them
  int64_t FreeClusters = 0;
  int64_t MftZoneStart = 0, MftZoneEnd = 0;  // clusters [start, end)
  int64_t Files = 0;                         // files outside the volume's own, each counted once
  int64_t Folders = 0;
  int64_t FragmentedFiles = 0;
  int64_t Fragments = 0;                    // pieces of every file's data streams
  std::vector<TFragmentedFile> Fragmented;  // most fragments first, then by path
  std::vector<TMapExtent>
      Extents;                  // sorted, not overlapping: a cluster claimed twice keeps the claim that starts first
  std::vector<uint8_t> Bitmap;  // the allocation bitmap, a bit per cluster from the low bit up

  bool Allocated(int64_t lcn) const { return (Bitmap[static_cast<size_t>(lcn >> 3)] >> (lcn & 7)) & 1; }
  // The kind of one cluster.
  TClusterKind KindAt(int64_t lcn) const;
  // The volume cut into spans as equal as whole clusters allow (span k is clusters k * Clusters / spans up to
  // (k + 1) * Clusters / spans), and how many clusters of each kind each holds.
  std::vector<TKindTally> Tally(int64_t spans) const;
};

// Reads the map of an open volume; it changes nothing. Raises EInputError naming the volume when its
// allocation bitmap or the MFT's bitmap cannot be read.
TVolumeMap ReadVolumeMap(const TNtfsVolume& volume);

}  // namespace platform
