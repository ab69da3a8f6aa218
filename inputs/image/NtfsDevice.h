// The byte range of a host file (a partition inside a disk image, a whole volume image or a block device)
// offered to libntfs-3g as its device, so that a volume is read where it lies without mounting it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct ntfs_device;

namespace platform {

class TNtfsDevice {
 public:
  // Opens hostFile (read-only unless writable) and serves size bytes from offset; raises EInputError naming
  // source when the file cannot be opened.
  TNtfsDevice(const std::string& source, const std::string& hostFile, int64_t offset, int64_t size, bool writable);
  ~TNtfsDevice();
  TNtfsDevice(const TNtfsDevice&) = delete;
  TNtfsDevice& operator=(const TNtfsDevice&) = delete;

  // A device for ntfs_device_mount, which takes it over (ntfs_umount frees it); this object must outlive it.
  ntfs_device* Make();
  int64_t Size() const { return FSize; }

 private:
  friend struct TNtfsDeviceOps;
  std::string FPath;  // the host file, as the file seam names it
  int FFd = -1;
  int64_t FOffset = 0, FSize = 0, FPos = 0;
  bool FWritable = false;
};

}  // namespace platform
