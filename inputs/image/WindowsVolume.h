// Finding the NTFS volume of a disk image that holds Windows: the partition asked for, or the one partition
// whose volume has Windows\System32\config\SYSTEM.
#pragma once

#include <memory>
#include <string>

#include "inputs/image/ImageSelector.h"

namespace platform {

class TNtfsVolume;

struct TWindowsVolume {
  std::shared_ptr<TNtfsVolume> Volume;
  std::string Name;  // the image and the partition chosen ("disk.img@2"), as messages and hive names show it
  int64_t Offset = 0, Size = 0;
};

// The file every Windows installation has, by which its volume is told.
extern const char* const kWindowsMarker;

// Opens the volume image names (read-only unless writable). Without a partition or offset, every partition is
// tried and exactly one must hold Windows; several are listed so that the user can choose one with FILE@N.
// Raises EInputError naming the image for a file that cannot be read, a partition that runs past its end, no
// NTFS volume or no Windows where one was looked for, and a choice of partition the table does not have.
TWindowsVolume OpenWindowsVolume(const TImageSelector& image, bool writable);

}  // namespace platform
