// Opening an NTFS volume through libntfs-3g and reading what the installation loader and the file checks need.
#include "inputs/image/NtfsVolume.h"

#include <cerrno>
#include <cstring>

#include "inputs/image/NtfsDevice.h"
#include "inputs/image/NtfsLibrary.h"

extern "C" {
#include <ntfs-3g/cache.h>
}
#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

// libntfs-3g prints to stderr by default; its failures reach the user through the errors raised here.
struct TQuietLibrary {
  TQuietLibrary() { ntfs_log_set_handler(ntfs_log_handler_null); }
};

std::string Utf8(const ntfschar* name, size_t length) {
  std::u16string wide(length, u'\0');
  for (size_t i = 0; i < length; ++i) wide[i] = static_cast<char16_t>(le16_to_cpu(name[i]));
  return FromWide(wide);
}

struct TInode {
  ntfs_inode* Ni;
  TInode(ntfs_volume* vol, uint64_t ref) : Ni(ntfs_inode_open(vol, MREF(ref))) {}
  ~TInode() {
    if (Ni) ntfs_inode_close(Ni);
  }
  TInode(const TInode&) = delete;
  TInode& operator=(const TInode&) = delete;
};

int Collect(void* out, const ntfschar* name, const int length, const int, const s64, const MFT_REF ref,
            const unsigned type) {
  if (MREF(ref) < FILE_first_user) return 0;  // ".", ".." and the volume's metadata files
  auto& entries = *static_cast<std::vector<TNtfsEntry>*>(out);
  entries.push_back({Utf8(name, static_cast<size_t>(length)), MREF(ref), type == NTFS_DT_DIR,
                     type == NTFS_DT_LNK || (type & NTFS_DT_REPARSE) != 0});
  return 0;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (static_cast<uint32_t>(Le16(p + 2)) << 16); }

}  // namespace

TNtfsVolume::TNtfsVolume(const std::string& source, const std::string& hostFile, int64_t offset, int64_t size,
                         bool writable)
    : FSource(source), FWritable(writable) {
  static const TQuietLibrary quiet;
  FDevice = std::make_unique<TNtfsDevice>(source, hostFile, offset, size, writable);
  ntfs_device* dev = FDevice->Make();
  if (!dev) throw EInputError(source, 0, std::string("cannot open: ") + std::strerror(errno));
  errno = 0;
  FVolume = ntfs_device_mount(dev, writable ? NTFS_MNT_NONE : NTFS_MNT_RDONLY);
  if (!FVolume) {
    const int code = errno;
    ntfs_device_free(dev);
    // A read-write opening is refused by the library when Windows left the volume hibernated (EPERM) or with
    // a journal still to replay (EOPNOTSUPP); the caller looks for both first, to say so plainly.
    throw EInputError(
        source, 0, "no NTFS volume that can be opened" + (code ? std::string(" (") + std::strerror(code) + ")" : ""));
  }
  // ntfs_mount makes these caches and ntfs_device_mount does not; without them the library's uncached name
  // lookup converts a null name on a case-sensitive volume and fails with EINVAL, which broke every write
  // that opens $Extend\$Reparse (junctions, symbolic links). They also save a reread of each MFT record.
  ntfs_create_lru_caches(FVolume);
}

TNtfsVolume::~TNtfsVolume() {
  if (FVolume) ntfs_umount(FVolume, FALSE);
}

void TNtfsVolume::Close() {
  std::lock_guard<std::mutex> hold(FLock);
  if (!FVolume) return;
  // Unmounting writes back every record still cached and syncs the device; its failure means the volume
  // may not hold what was written.
  errno = 0;
  const int rc = ntfs_umount(FVolume, FALSE);
  const int code = errno;
  FVolume = nullptr;
  FDevice.reset();
  if (rc != 0)
    throw EInputError(FSource, 0,
                      std::string("the volume could not be closed cleanly (") + std::strerror(code ? code : EIO) + ")");
}

bool TNtfsVolume::Dirty() const { return (FVolume->flags & VOLUME_IS_DIRTY) != 0; }

std::vector<TNtfsEntry> TNtfsVolume::List(uint64_t folder) const {
  std::lock_guard<std::mutex> hold(FLock);
  std::vector<TNtfsEntry> entries;
  TInode dir(FVolume, folder);
  if (!dir.Ni) return entries;
  s64 pos = 0;
  ntfs_readdir(dir.Ni, &pos, &entries, Collect);
  // A folder that is a reparse point is listed as a link (libntfs-3g's "symbolic link"), not as a folder.
  for (auto& e : entries)
    if (e.Link) {
      TInode link(FVolume, e.Ref);
      e.Folder = link.Ni && (link.Ni->mrec->flags & MFT_RECORD_IS_DIRECTORY);
    }
  return entries;
}

std::optional<TNtfsLink> TNtfsVolume::Link(uint64_t ref) const {
  std::lock_guard<std::mutex> hold(FLock);
  TInode file(FVolume, ref);
  if (!file.Ni || !(file.Ni->flags & FILE_ATTR_REPARSE_POINT)) return std::nullopt;
  s64 size = 0;
  void* raw = ntfs_attr_readall(file.Ni, AT_REPARSE_POINT, AT_UNNAMED, 0, &size);
  if (!raw) return std::nullopt;
  const std::string data(static_cast<const char*>(raw), static_cast<size_t>(size));
  std::free(raw);
  // Tag (4), data length (2), reserved (2); then the substitute name's offset and length and the print
  // name's, in bytes into the names that follow; a symbolic link has four bytes of flags before them.
  const auto* p = reinterpret_cast<const uint8_t*>(data.data());
  if (data.size() < 16) return std::nullopt;
  const uint32_t tag = Le32(p);
  const bool symlink = tag == 0xA000000Cu;
  if (tag != 0xA0000003u && !symlink) return std::nullopt;
  const size_t names = symlink ? 20 : 16;
  if (data.size() < names) return std::nullopt;
  const size_t at = Le16(p + 8), length = Le16(p + 10);
  if (length % 2 != 0 || names + at + length > data.size()) return std::nullopt;
  std::u16string wide(length / 2, u'\0');
  for (size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<char16_t>(Le16(p + names + at + 2 * i));
  TNtfsLink link;
  link.Target = FromWide(wide);
  link.Relative = symlink && (Le32(p + 16) & 1) != 0;
  if (StartsText("\\??\\", link.Target)) link.Target.erase(0, 4);
  return link;
}

std::string TNtfsVolume::ReadFile(uint64_t ref, const std::string& what) const {
  std::lock_guard<std::mutex> hold(FLock);
  TInode file(FVolume, ref);
  if (!file.Ni) throw EInputError(FSource, 0, what + ": cannot open (" + std::strerror(errno) + ")");
  ntfs_attr* na = ntfs_attr_open(file.Ni, AT_DATA, AT_UNNAMED, 0);
  if (!na) throw EInputError(FSource, 0, what + ": no data (" + std::strerror(errno) + ")");
  const s64 size = na->data_size;
  if (size < 0 || size > kMaxReadBytes) {
    ntfs_attr_close(na);
    throw EInputError(FSource, 0, what + ": larger than " + std::to_string(kMaxReadBytes) + " bytes");
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  s64 done = 0;
  while (done < size) {
    const s64 n = ntfs_attr_pread(na, done, size - done, bytes.data() + done);
    if (n <= 0) {
      const int code = errno;
      ntfs_attr_close(na);
      throw EInputError(FSource, 0, what + ": cannot be read (" + std::strerror(n < 0 ? code : EIO) + ")");
    }
    done += n;
  }
  ntfs_attr_close(na);
  return bytes;
}

int64_t TNtfsVolume::Size() const { return FVolume->nr_clusters * static_cast<int64_t>(FVolume->cluster_size); }

int64_t TNtfsVolume::FreeBytes() const {
  std::lock_guard<std::mutex> hold(FLock);
  if (ntfs_volume_get_free_space(FVolume) != 0) return 0;
  return FVolume->free_clusters * static_cast<int64_t>(FVolume->cluster_size);
}

}  // namespace platform
