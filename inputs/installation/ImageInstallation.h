// An offline Windows installation read straight from a disk image, a volume image or a block device, without
// mounting it: the volume found as OpenWindowsVolume finds it, then loaded as a host folder is.
#pragma once

#include <memory>
#include <string>

#include "inputs/installation/WindowsInstallation.h"

namespace platform {

class TNtfsVolume;

struct TImageInstallation {
  TWindowsInstallation Installation;    // Root is the image and partition, as "disk.img@2"
  std::shared_ptr<TNtfsVolume> Volume;  // also held by drive C: as long as the machine serves it
  // Where the volume lies, to open it again: the host file, and its bytes in it.
  std::string File;
  int64_t Offset = 0, Size = 0;
};

// As LoadWindowsInstallation, with image as --image takes it ("disk.img", "disk.img@2", "disk.img@1048576").
// Hive names read "disk.img@2:\Windows\System32\config\SYSTEM". The volume is opened read-only unless
// writable. Raises EInputError naming the image; the machine is then unchanged.
TImageInstallation LoadImageInstallation(TMachine& machine, const std::string& image, const std::string& userName = "",
                                         bool writable = false);

}  // namespace platform
