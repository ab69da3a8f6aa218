// Reading the hibernation file's signature and the volume's dirty flag.
#include "inputs/image/VolumeShutdown.h"

#include <cstring>

#include "inputs/image/NtfsLibrary.h"
#include "inputs/image/NtfsVolume.h"

namespace platform {

namespace {

// The first bytes of \hiberfil.sys, or empty when there is none (or it cannot be read).
std::string HibernationSignature(const TNtfsVolume& volume) {
  std::lock_guard<std::mutex> hold(volume.Lock());
  ntfs_volume* vol = volume.Handle();
  ntfs_inode* root = ntfs_inode_open(vol, FILE_root);
  if (!root) return {};
  // Windows names it in lower case; the lookup is exact on a volume libntfs-3g opened case-sensitively.
  std::string found;
  for (const char* name : {"hiberfil.sys", "HIBERFIL.SYS", "Hiberfil.sys"}) {
    const u64 ref = ntfs_inode_lookup_by_mbsname(root, name);
    if (ref == static_cast<u64>(-1)) continue;
    ntfs_inode* ni = ntfs_inode_open(vol, MREF(ref));
    if (!ni) break;
    ntfs_attr* na = ntfs_attr_open(ni, AT_DATA, AT_UNNAMED, 0);
    char head[4] = {};
    if (na && ntfs_attr_pread(na, 0, sizeof head, head) == static_cast<s64>(sizeof head))
      found.assign(head, sizeof head);
    if (na) ntfs_attr_close(na);
    ntfs_inode_close(ni);
    break;
  }
  ntfs_inode_close(root);
  return found;
}

}  // namespace

std::string VolumeInUseReason(const TNtfsVolume& volume) {
  const std::string signature = HibernationSignature(volume);
  if (signature == "hibr" || signature == "HIBR")
    return "Windows left the volume hibernated (hiberfil.sys holds a saved session; fast startup does this at "
           "every shut down), so what is written now would be lost or would damage it when Windows resumes. "
           "Start Windows and shut it down fully (hold Shift while choosing Shut down, or run \"shutdown /s /t "
           "0\"), or turn fast startup off (\"powercfg /h off\"), then try again";
  if (volume.Dirty())
    return "Windows did not shut the volume down cleanly (its dirty flag is set), so it may hold changes not "
           "yet written out and needs a check first. Start Windows and let it check the disk (or run \"chkdsk "
           "/f\"), then shut it down fully and try again; ntfsfix only clears the flag and checks nothing";
  return {};
}

}  // namespace platform
