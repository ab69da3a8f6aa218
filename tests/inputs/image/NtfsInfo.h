// What ntfsinfo (Debian's ntfs-3g) says of a volume image: the tests' reference apart from the code under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inputs/image/NtfsRecordWalk.h"

namespace imagetest {

// Whether ntfsinfo is installed; tests that compare with it skip without it.
bool NtfsInfoFound();

// The runs of a file's $DATA attributes (every stream, in the order ntfsinfo lists them), holes left out. path is
// "/Data/file.bin".
std::vector<platform::TNtfsRun> NtfsInfoRuns(const std::string& volume, const std::string& path);

// The volume's free clusters and the first cluster of the MFT's data; -1 when ntfsinfo does not say.
int64_t NtfsInfoFreeClusters(const std::string& volume);
int64_t NtfsInfoMftCluster(const std::string& volume);

}  // namespace imagetest
