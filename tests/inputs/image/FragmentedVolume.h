// A volume image whose files were written in known pieces at known clusters, for the cluster map tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inputs/image/NtfsRecordWalk.h"

namespace imagetest {

constexpr int kFragmentedCluster = 4096;

struct TFragmentedFileCase {
  const char* Path;                        // as the map names it
  int64_t Clusters;                        // of all its data streams
  std::vector<platform::TNtfsRun> Pieces;  // stream by stream, clusters from the volume's base (below)
};

// Where the files were placed: three quarters into the volume, well past the MFT zone and the system files
// mkntfs writes in the middle.
int64_t FragmentedBase(int64_t volumeSize);

// Most fragmented first, then by path: three.bin grown twice past a file written behind it, streams.bin's
// named stream grown once so (its unnamed data beside it, a piece of its own), two.bin grown once past whole.bin.
extern const TFragmentedFileCase kFragmentedFiles[3];
// Eight files in all (two, whole, three, gap1 to gap3, streams, small) and two folders (the root and Data);
// with the Windows marker, one file and three folders more.
constexpr int64_t FragmentedVolumeFiles(bool windows) { return windows ? 9 : 8; }
constexpr int64_t FragmentedVolumeFolders(bool windows) { return windows ? 5 : 2; }
// Pieces of every file's data: 3 + 3 + 2, whole.bin and the three gaps one each, the resident small.txt (and
// the marker) none.
constexpr int64_t kFragmentedVolumePieces = 12;
// whole.bin: 8 clusters right behind two.bin's first piece, which it cut short.
constexpr int64_t kWholeFileOffset = 8, kWholeFileClusters = 8;

// Writes the volume of size bytes at path; with windows, also the file by which a Windows volume is told (so
// the volume is found without naming it). False when mkntfs failed.
bool WriteFragmentedVolume(const std::string& path, int64_t size, bool windows);

}  // namespace imagetest
