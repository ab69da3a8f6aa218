// The steps of a replacement inside an NTFS volume, through libntfs-3g.
#include "inputs/image/NtfsFileReplace.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "inputs/image/NtfsLibrary.h"
#include "inputs/image/NtfsVolume.h"
#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

// A name as libntfs-3g takes it.
struct TWideName {
  ntfschar* Name = nullptr;
  int Length = 0;
  explicit TWideName(const std::string& s) : Length(ntfs_mbstoucs(s.c_str(), &Name)) {}
  ~TWideName() { ntfs_ucsfree(Name); }
  TWideName(const TWideName&) = delete;
  TWideName& operator=(const TWideName&) = delete;
};

struct TOpenInode {
  ntfs_inode* Ni = nullptr;
  TOpenInode() = default;
  explicit TOpenInode(ntfs_inode* ni) : Ni(ni) {}
  ~TOpenInode() {
    if (Ni) ntfs_inode_close(Ni);
  }
  TOpenInode(const TOpenInode&) = delete;
  TOpenInode& operator=(const TOpenInode&) = delete;
  // For the calls that close the inode themselves.
  ntfs_inode* Release() { return std::exchange(Ni, nullptr); }
};

class TReplacement {
 public:
  TReplacement(ntfs_volume* vol, const TNtfsFileRead& was, const std::string& what)
      : FVol(vol), FWas(was), FWhat(what) {}

  void Run(std::string_view bytes) {
    Open();
    CheckUnchanged();
    try {
      SetDirty(true);
      Replace(bytes);
    } catch (const EInputError&) {
      // While the name still leads to the old file, the other names are only the new file's and a second name
      // of the old one: taking them away gives back the volume as it was. Past that point it stays marked.
      try {
        if (NameLeadsTo(FWas.Ref)) {
          RemoveName(NtfsNewName(FWas.Name), true);
          RemoveName(NtfsKeptName(FWas.Name), true);
          SetDirty(false);
        }
      } catch (const EInputError&) {
      }
      throw;
    }
  }

 private:
  void Open() {
    std::string unix = "/";
    for (char c : FWas.Folder.substr(FWas.Folder.starts_with("\\") ? 1 : 0)) unix += c == '\\' ? '/' : c;
    FDir.Ni = ntfs_pathname_to_inode(FVol, nullptr, unix.c_str());
    if (!FDir.Ni) Fail("its folder " + FWas.Folder + " cannot be opened");
  }

  void Replace(std::string_view bytes) {
    const std::string fresh = NtfsNewName(FWas.Name), kept = NtfsKeptName(FWas.Name);
    for (const auto& leftover : {fresh, kept}) RemoveName(leftover, true);

    // 1. The new file, beside the old one, with its attributes and security, read back once on the volume.
    uint64_t madeRef = 0;
    {
      TOpenInode old(ntfs_inode_open(FVol, MREF(FWas.Ref)));
      if (!old.Ni) Fail("it cannot be opened");
      const TWideName freshName(fresh);
      TOpenInode made(
          ntfs_create(FDir.Ni, old.Ni->security_id, freshName.Name, static_cast<u8>(freshName.Length), S_IFREG));
      if (!made.Ni) Fail("cannot make " + fresh + " beside it");
      constexpr uint32_t kKeptFlags =
          FILE_ATTR_READONLY | FILE_ATTR_HIDDEN | FILE_ATTR_SYSTEM | FILE_ATTR_ARCHIVE | FILE_ATTR_NOT_CONTENT_INDEXED;
      made.Ni->flags = static_cast<FILE_ATTR_FLAGS>((made.Ni->flags & ~kKeptFlags) | (old.Ni->flags & kKeptFlags));
      made.Ni->creation_time = old.Ni->creation_time;
      NInoSetDirty(made.Ni);
      NInoFileNameSetDirty(made.Ni);
      madeRef = made.Ni->mft_no;
      Write(made.Ni, bytes, fresh);
      CloseInFolder(made, fresh);
    }
    SyncFolder();
    if (ReadRecord(madeRef, fresh) != bytes)
      Refuse(fresh + " does not read back as written; the file was left as it was");
    CheckUnchanged();

    // 2. The old file under the kept name only.
    Link(FWas.Ref, kept, [&] { Fail("cannot give it the name " + kept); });
    Unlink(FWas.Ref, FWas.Name, [&] { FailBetween("cannot take its name from the old file", kept); });
    // 3. The new file under the name, read back under it.
    Link(madeRef, FWas.Name, [&] { FailBetween("cannot give the new file its name", kept); });
    Unlink(madeRef, fresh,
           [&] { Fail("the new bytes are in place, but the name " + fresh + " could not be removed"); });
    const TWideName name(FWas.Name);
    const u64 placed = ntfs_inode_lookup_by_name(FDir.Ni, name.Name, name.Length);
    if (placed == static_cast<u64>(-1) || MREF(placed) != madeRef) {
      errno = 0;
      FailBetween("the name does not lead to the new file", kept);
    }
    if (ReadRecord(madeRef, FWas.Name) != bytes) {
      errno = 0;
      FailBetween("the new file does not read back under its name", kept);
    }
    // 4. The old bytes go only now.
    RemoveName(kept, false);
    SetDirty(false);
  }

  // Gives the record another name in the folder, or calls fail.
  template <typename TFail>
  void Link(uint64_t ref, const std::string& name, TFail fail) {
    const TWideName wide(name);
    TOpenInode ni(ntfs_inode_open(FVol, MREF(ref)));
    if (!ni.Ni || ntfs_link(ni.Ni, FDir.Ni, wide.Name, static_cast<u8>(wide.Length)) != 0) fail();
    CloseInFolder(ni, name);
    SyncFolder();
  }
  // Takes one of the record's names away, or calls fail.
  template <typename TFail>
  void Unlink(uint64_t ref, const std::string& name, TFail fail) {
    const TWideName wide(name);
    ntfs_inode* ni = ntfs_inode_open(FVol, MREF(ref));
    // The library closes the record itself, whatever the outcome.
    if (!ni || ntfs_delete(FVol, nullptr, ni, FDir.Ni, wide.Name, static_cast<u8>(wide.Length)) != 0) fail();
    SyncFolder();
  }

  // Writes a record back through the open folder, whose index its names are in.
  void CloseInFolder(TOpenInode& ni, const std::string& name) {
    if (ntfs_inode_close_in_dir(ni.Release(), FDir.Ni) != 0) Fail("cannot write the record of " + name);
  }
  void SyncFolder() {
    if (ntfs_inode_sync(FDir.Ni) != 0) Fail("cannot write the folder " + FWas.Folder);
    if (FVol->dev->d_ops->sync(FVol->dev) != 0) Fail("cannot sync the image");
  }
  std::string ReadRecord(uint64_t ref, const std::string& name) {
    TOpenInode ni(ntfs_inode_open(FVol, MREF(ref)));
    if (!ni.Ni) Fail("cannot open " + name);
    return ReadAll(ni.Ni, name);
  }

  [[noreturn]] void Refuse(const std::string& why) const { throw EInputError(FWhat, 0, why); }
  [[noreturn]] void Fail(const std::string& why) const {
    const int code = errno;
    throw EInputError(FWhat, 0, why + (code ? std::string(" (") + std::strerror(code) + ")" : ""));
  }
  [[noreturn]] void FailBetween(const std::string& why, const std::string& kept) const {
    Fail(why + "; the original is in the backup, and on the volume as " + FWas.Folder + "\\" + kept +
         " unless the failed write damaged its record; the volume is marked for Windows to check it");
  }

  // Raises unless the name still leads to the record that was read, holding the bytes that were read.
  void CheckUnchanged() {
    const TWideName name(FWas.Name);
    const u64 ref = ntfs_inode_lookup_by_name(FDir.Ni, name.Name, name.Length);
    if (ref == static_cast<u64>(-1)) Refuse("changed since it was read: it is no longer there; it was left as it is");
    if (MREF(ref) != MREF(FWas.Ref))
      Refuse("changed since it was read: another file has taken its place; it was left as it is");
    TOpenInode file(ntfs_inode_open(FVol, MREF(ref)));
    if (!file.Ni) Fail("it cannot be opened");
    const std::string now = ReadAll(file.Ni, FWas.Name);
    if (now.size() != FWas.Size || Sha256(now) != FWas.Hash)
      Refuse("changed since it was read: its bytes are not the ones read; it was left as it is");
  }

  bool NameLeadsTo(uint64_t ref) {
    const TWideName name(FWas.Name);
    const u64 found = ntfs_inode_lookup_by_name(FDir.Ni, name.Name, name.Length);
    return found != static_cast<u64>(-1) && MREF(found) == MREF(ref);
  }

  // Takes a name away; a name that is not there is no failure when it is only a leftover looked for.
  void RemoveName(const std::string& name, bool leftover) {
    const TWideName wide(name);
    const u64 ref = ntfs_inode_lookup_by_name(FDir.Ni, wide.Name, wide.Length);
    if (ref == static_cast<u64>(-1)) {
      if (leftover) return;
      Refuse("the new bytes are in place, but " + name + " is gone already");
    }
    ntfs_inode* ni = ntfs_inode_open(FVol, MREF(ref));
    if (!ni || ntfs_delete(FVol, nullptr, ni, FDir.Ni, wide.Name, static_cast<u8>(wide.Length)) != 0)
      Fail(leftover ? "cannot remove " + name + ", left beside it by a run that was cut short"
                    : "the new bytes are in place, but the old file " + name + " could not be removed");
    SyncFolder();
  }

  // Moves size bytes between the file's data and buf, a call of the library at a time; what names the step.
  template <typename TCall>
  void Transfer(ntfs_inode* ni, s64 size, TCall call, const std::string& what) {
    ntfs_attr* na = ntfs_attr_open(ni, AT_DATA, AT_UNNAMED, 0);
    if (!na) Fail("cannot " + what);
    if (size < 0) size = na->data_size;
    for (s64 done = 0; done < size;) {
      const s64 n = call(na, done, size - done);
      if (n <= 0) {
        const int code = errno;
        ntfs_attr_close(na);
        errno = n < 0 ? code : EIO;
        Fail("cannot " + what);
      }
      done += n;
    }
    ntfs_attr_close(na);
  }
  void Write(ntfs_inode* ni, std::string_view bytes, const std::string& name) {
    Transfer(
        ni, static_cast<s64>(bytes.size()),
        [&](ntfs_attr* na, s64 at, s64 count) { return ntfs_attr_pwrite(na, at, count, bytes.data() + at); },
        "write " + name);
  }
  std::string ReadAll(ntfs_inode* ni, const std::string& name) {
    std::string out;
    Transfer(
        ni, -1,
        [&](ntfs_attr* na, s64 at, s64 count) {
          if (out.empty()) out.resize(static_cast<size_t>(na->data_size));
          return ntfs_attr_pread(na, at, count, out.data() + at);
        },
        "read " + name);
    return out;
  }

  void SetDirty(bool dirty) {
    const auto flags = static_cast<le16>(dirty ? (FVol->flags | VOLUME_IS_DIRTY) : (FVol->flags & ~VOLUME_IS_DIRTY));
    if (ntfs_volume_write_flags(FVol, flags) != 0 || ntfs_inode_sync(FVol->vol_ni) != 0 ||
        FVol->dev->d_ops->sync(FVol->dev) != 0)
      Fail(dirty ? "cannot mark the volume as being changed, so the hive was left as it was"
                 : "the new bytes are in place, but the volume could not be marked clean again");
  }

  ntfs_volume* FVol;
  const TNtfsFileRead& FWas;
  const std::string& FWhat;
  TOpenInode FDir;
};

}  // namespace

std::string NtfsNewName(const std::string& name) { return name + ".regsweep-new"; }
std::string NtfsKeptName(const std::string& name) { return name + ".regsweep-old"; }

void ReplaceNtfsFile(TNtfsVolume& volume, const TNtfsFileRead& was, std::string_view bytes, const std::string& what) {
  if (!volume.Writable()) throw EInputError(what, 0, "the volume was opened read-only");
  std::lock_guard<std::mutex> hold(volume.Lock());
  TReplacement(volume.Handle(), was, what).Run(bytes);
}

}  // namespace platform
