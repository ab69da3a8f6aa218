// The device operations libntfs-3g calls, over a range of a host file. This is the one place that reads and
// writes the image itself, so it is the one place that knows it lies on a POSIX host.
#include "inputs/image/NtfsDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "inputs/image/NtfsLibrary.h"
#include "platform/Exception.h"
#include "platform/io/FileSeam.h"

namespace platform {

struct TNtfsDeviceOps {
  static TNtfsDevice& Of(ntfs_device* dev) { return *static_cast<TNtfsDevice*>(dev->d_private); }

  static int Open(ntfs_device* dev, int flags) {
    TNtfsDevice& d = Of(dev);
    if ((flags & O_ACCMODE) != O_RDONLY && !d.FWritable) {
      errno = EROFS;
      return -1;
    }
    if ((flags & O_ACCMODE) == O_RDONLY) NDevSetReadOnly(dev);
    NDevSetOpen(dev);
    d.FPos = 0;
    return 0;
  }
  static int Close(ntfs_device* dev) {
    if (NDevDirty(dev) && seam::SyncFile(Of(dev).FFd, Of(dev).FPath) != 0) return -1;
    NDevClearOpen(dev);
    return 0;
  }
  static s64 Seek(ntfs_device* dev, s64 offset, int whence) {
    TNtfsDevice& d = Of(dev);
    const s64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? d.FPos : d.FSize;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
      errno = EINVAL;
      return -1;
    }
    if (base + offset < 0) {
      errno = EINVAL;
      return -1;
    }
    d.FPos = base + offset;
    return d.FPos;
  }
  // How much of count bytes at offset lies inside the range: reads and writes stop at its end, as they would
  // at the end of a partition. -1 with errno set for a request no device takes.
  static s64 Inside(const TNtfsDevice& d, s64 count, s64 offset) {
    if (offset < 0 || count < 0) {
      errno = EINVAL;
      return -1;
    }
    return std::min(count, std::max<s64>(0, d.FSize - offset));
  }
  static s64 PRead(ntfs_device* dev, void* buf, s64 count, s64 offset) {
    const TNtfsDevice& d = Of(dev);
    count = Inside(d, count, offset);
    s64 done = 0;
    while (done < count) {
      const ssize_t n = ::pread(d.FFd, static_cast<char*>(buf) + done, static_cast<size_t>(count - done),
                                static_cast<off_t>(d.FOffset + offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return done ? done : -1;
      if (n == 0) break;
      done += n;
    }
    return count < 0 ? -1 : done;
  }
  // Every write into the image goes through the file seam, so that tests can fail or end the run at any one.
  static s64 PWrite(ntfs_device* dev, const void* buf, s64 count, s64 offset) {
    const TNtfsDevice& d = Of(dev);
    if (NDevReadOnly(dev) || !d.FWritable) {
      errno = EROFS;
      return -1;
    }
    count = Inside(d, count, offset);
    if (count <= 0) return count;
    if (seam::PWriteAll(d.FFd, d.FPath, std::string_view(static_cast<const char*>(buf), static_cast<size_t>(count)),
                        static_cast<off_t>(d.FOffset + offset)) != 0)
      return -1;
    NDevSetDirty(dev);
    return count;
  }
  static s64 Read(ntfs_device* dev, void* buf, s64 count) {
    const s64 n = PRead(dev, buf, count, Of(dev).FPos);
    if (n > 0) Of(dev).FPos += n;
    return n;
  }
  static s64 Write(ntfs_device* dev, const void* buf, s64 count) {
    const s64 n = PWrite(dev, buf, count, Of(dev).FPos);
    if (n > 0) Of(dev).FPos += n;
    return n;
  }
  static int Sync(ntfs_device* dev) {
    if (NDevReadOnly(dev)) return 0;
    if (seam::SyncFile(Of(dev).FFd, Of(dev).FPath) != 0) return -1;
    NDevClearDirty(dev);
    return 0;
  }
  static int Stat(ntfs_device* dev, struct stat* buf) {
    std::memset(buf, 0, sizeof *buf);
    buf->st_mode = S_IFREG | 0600;
    buf->st_size = static_cast<off_t>(Of(dev).FSize);
    return 0;
  }
  static int Ioctl(ntfs_device*, unsigned long, void*) {
    errno = ENOTTY;
    return -1;
  }
};

namespace {
ntfs_device_operations kOperations = {
    TNtfsDeviceOps::Open,  TNtfsDeviceOps::Close,  TNtfsDeviceOps::Seek, TNtfsDeviceOps::Read, TNtfsDeviceOps::Write,
    TNtfsDeviceOps::PRead, TNtfsDeviceOps::PWrite, TNtfsDeviceOps::Sync, TNtfsDeviceOps::Stat, TNtfsDeviceOps::Ioctl,
};
}  // namespace

TNtfsDevice::TNtfsDevice(const std::string& source, const std::string& hostFile, int64_t offset, int64_t size,
                         bool writable)
    : FPath(hostFile), FOffset(offset), FSize(size), FWritable(writable) {
  FFd = ::open(hostFile.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (FFd < 0) throw EInputError(source, 0, std::string("cannot open: ") + std::strerror(errno));
}

TNtfsDevice::~TNtfsDevice() {
  if (FFd >= 0) ::close(FFd);
}

ntfs_device* TNtfsDevice::Make() {
  // The name is only for libntfs-3g's own messages, which are turned off.
  return ntfs_device_alloc("regsweep-image", 0, &kOperations, this);
}

}  // namespace platform
