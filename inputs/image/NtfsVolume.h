// An NTFS volume opened through libntfs-3g in user space, without mounting it: its folders listed, its files
// read whole, its junctions and symbolic links told, its size and free space.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct _ntfs_volume;

namespace platform {

class TNtfsDevice;

struct TNtfsEntry {
  std::string Name;  // UTF-8, as the folder spells it; a short 8.3 name is an entry of its own
  uint64_t Ref = 0;  // the file record number
  bool Folder = false;
  bool Link = false;  // a reparse point: a junction or symbolic link, whose Folder the record tells
};

// Where a junction or a symbolic link leads, as Windows stores it.
struct TNtfsLink {
  std::string Target;     // "C:\Users" (the "\??\" prefix dropped) or, when Relative, "..\Other"
  bool Relative = false;  // relative to the folder holding the link
};

class TNtfsVolume {
 public:
  static constexpr uint64_t kRootRef = 5;
  // The largest file read into memory whole; a hive is far smaller.
  static constexpr int64_t kMaxReadBytes = int64_t{4} << 30;

  // Opens the NTFS file system in size bytes at offset of hostFile, read-only unless writable. Raises
  // EInputError naming source when the range holds no NTFS volume libntfs-3g can open.
  TNtfsVolume(const std::string& source, const std::string& hostFile, int64_t offset, int64_t size, bool writable);
  ~TNtfsVolume();
  TNtfsVolume(const TNtfsVolume&) = delete;
  TNtfsVolume& operator=(const TNtfsVolume&) = delete;

  const std::string& Source() const { return FSource; }
  bool Writable() const { return FWritable; }
  // The entries of a folder, without "." and ".." and without the volume's own metadata files.
  std::vector<TNtfsEntry> List(uint64_t folder) const;
  // nullopt when the entry is no junction or symbolic link (or one whose data cannot be read).
  std::optional<TNtfsLink> Link(uint64_t ref) const;
  // The unnamed data of a file; raises EInputError naming source and what when it cannot be read.
  std::string ReadFile(uint64_t ref, const std::string& what) const;
  int64_t Size() const;
  int64_t FreeBytes() const;
  // Whether the volume's dirty flag is set: Windows did not shut it down cleanly (or a check is pending).
  bool Dirty() const;
  // Writes back what the library still caches, syncs the image and closes the volume; raises EInputError
  // naming source when that fails. Nothing may be called afterwards but the destructor.
  void Close();

  // The library's handle, for the units that walk the volume's metadata; calls through it take Lock().
  _ntfs_volume* Handle() const { return FVolume; }
  std::mutex& Lock() const { return FLock; }

 private:
  std::string FSource;
  bool FWritable = false;
  std::unique_ptr<TNtfsDevice> FDevice;
  _ntfs_volume* FVolume = nullptr;
  mutable std::mutex FLock;  // libntfs-3g keeps one volume's caches unguarded
};

}  // namespace platform
