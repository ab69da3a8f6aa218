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
// A volume opened for writing is first opened read-only and refused, naming the image, when Windows left it
// hibernated or not cleanly shut down (VolumeInUseReason says why and how to recover).
TWindowsVolume OpenWindowsVolume(const TImageSelector& image, bool writable);

// The same volume again (source naming it in messages), read-only unless writable, with the same refusal.
std::shared_ptr<TNtfsVolume> ReopenWindowsVolume(const std::string& source, const std::string& file, int64_t offset,
                                                 int64_t size, bool writable);

}  // namespace platform
