// The file records of an NTFS volume walked one by one, as a defragmenter reads them: each record in use with
// its name, its folder and where on the volume its non-resident attributes lie.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class TNtfsVolume;

// Clusters on the volume: Length clusters from Lcn.
struct TNtfsRun {
  int64_t Lcn = 0;
  int64_t Length = 0;
  bool operator==(const TNtfsRun&) const = default;
};

// One non-resident attribute, all its extents together, its runs in the attribute's own order (sparse holes
// left out).
struct TNtfsStream {
  uint32_t Type = 0;  // AT_DATA 0x80, AT_INDEX_ALLOCATION 0xA0, ...
  std::string Name;   // UTF-8; empty for the unnamed one
  int64_t Size = 0;   // bytes of data
  std::vector<TNtfsRun> Runs;
};

struct TNtfsRecord {
  uint64_t Ref = 0;     // the record number
  uint64_t Parent = 0;  // the record of the folder its first long name is in; 0 when it has no name
  std::string Name;     // that long name (or its only short one), UTF-8
  bool Folder = false;
  std::vector<TNtfsStream> Streams;
};

// Calls each for every base record the MFT's bitmap marks in use, in record order. Records that cannot be read
// are passed over (a damaged record is no reason to lose the map of the rest). Raises EInputError naming the
// volume when the MFT's bitmap cannot be read.
void WalkNtfsRecords(const TNtfsVolume& volume, const std::function<void(const TNtfsRecord&)>& each);

// The runs of a stream as pieces on the volume: runs that follow each other on the volume are one piece.
int64_t CountPieces(const std::vector<TNtfsRun>& runs);

}  // namespace platform
