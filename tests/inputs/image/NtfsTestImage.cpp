// Building NTFS volume and disk images for the tests through libntfs-3g, mkntfs and sfdisk.
#include "inputs/image/NtfsTestImage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "inputs/image/NtfsLibrary.h"
#include "inputs/image/NtfsVolume.h"
#include "platform/text/Text.h"

namespace imagetest {

namespace fs = std::filesystem;

namespace {

// Shell tools make the containers and libntfs-3g fills them: MakeVolume formats a file, a
// TVolumeWriter mounts it and adds entries, and MakeDiskImage copies finished volumes behind a
// partition table. The writer's methods take Windows paths, which Open and Create turn into inodes
// that have to be closed again before the volume is unmounted. A writer that mounted the volume
// itself must be closed before the file is copied or read elsewhere, because unmounting writes out
// pending changes. Failures of the library become exceptions, while those of the tools come back
// as false.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The name as libntfs-3g takes it; freed by the caller with ntfs_ucsfree.
struct TWideName {
  // Null on entry makes the library allocate the buffer, which the destructor then frees.
  ntfschar* Name = nullptr;
  int Length = 0;
  explicit TWideName(const std::string& s) : Length(ntfs_mbstoucs(s.c_str(), &Name)) {
    if (Length < 0) throw std::runtime_error("cannot convert the name " + s);
  }
  ~TWideName() { ntfs_ucsfree(Name); }
  // A copy would free the same buffer a second time.
  TWideName(const TWideName&) = delete;
  TWideName& operator=(const TWideName&) = delete;
};

// "Users\Bob" becomes "/Users/Bob", and the empty path becomes "/", which opens the root folder.
std::string Slashed(const std::string& windowsPath) {
  std::string out = "/" + windowsPath;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// "Users\Bob\notes.txt" gives {"Users\Bob", "notes.txt"}; a name without a backslash gets an empty
// parent, which Open takes as the root.
std::pair<std::string, std::string> Split(const std::string& path) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// The caller owns the inode returned and closes it with ntfs_inode_close.
ntfs_inode* Open(ntfs_volume* vol, const std::string& path) {
  ntfs_inode* ni = ntfs_pathname_to_inode(vol, nullptr, Slashed(path).c_str());
  if (!ni) throw std::runtime_error("no " + path + " in the test volume");
  return ni;
}

// The parent has to exist already, or Open throws, so trees are added from the top down. type is
// S_IFDIR or S_IFREG, and the caller closes the new inode.
ntfs_inode* Create(ntfs_volume* vol, const std::string& path, mode_t type) {
  const auto [parent, name] = Split(path);
  ntfs_inode* dir = Open(vol, parent);
  const TWideName wide(name);
  ntfs_inode* ni = ntfs_create(dir, const_cpu_to_le32(0), wide.Name, static_cast<u8>(wide.Length), type);
  ntfs_inode_close(dir);
  if (!ni) throw std::runtime_error("cannot create " + path + " in the test volume");
  return ni;
}

}  // namespace

// On Linux this is the status in the form wait() gives it, so a command that exits with 1 yields
// 256; compare it with 0 only.
int Run(const std::string& command) { return std::system(command.c_str()); }

// The command's exit status is dropped, and a shell that cannot be started gives the same empty
// string as a command that prints nothing.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

bool ImageToolsFound() {
  // /usr/sbin is often not in an ordinary user's PATH, so the tools are also looked for there; the
  // commands that run them append it for the same reason.
  return Run("command -v mkntfs >/dev/null 2>&1 || test -x /usr/sbin/mkntfs") == 0 &&
         Run("command -v sfdisk >/dev/null 2>&1 || test -x /usr/sbin/sfdisk") == 0;
}

bool MakeVolume(const std::string& path, int64_t size, int clusterSize) {
  fs::remove(path);
  { std::ofstream(path, std::ios::binary); }
  // Growing the empty file allocates no data on a file system with sparse files, and mkntfs -f
  // keeps it so by not zeroing the volume.
  fs::resize_file(path, static_cast<uintmax_t>(size));
  return Run("PATH=$PATH:/usr/sbin mkntfs -F -q -f -c " + std::to_string(clusterSize) + " -L TESTWIN " + Quoted(path) +
             " >/dev/null 2>&1") == 0;
}

TVolumeWriter::TVolumeWriter(const std::string& volumeFile) : FVolume(ntfs_mount(volumeFile.c_str(), NTFS_MNT_NONE)) {
  if (!FVolume) throw std::runtime_error("libntfs-3g cannot open " + volumeFile + ": " + std::strerror(errno));
}

// The handle is borrowed: with FOwned false, Close only forgets it and the volume stays mounted
// for its owner.
TVolumeWriter::TVolumeWriter(platform::TNtfsVolume& volume) : FVolume(volume.Handle()), FOwned(false) {}

TVolumeWriter::~TVolumeWriter() { Close(); }

void TVolumeWriter::Close() {
  if (FVolume && FOwned) ntfs_umount(FVolume, FALSE);
  // Makes a second Close, such as the destructor's after an explicit one, do nothing. The other
  // methods need the handle, so none may be called after this.
  FVolume = nullptr;
}

void TVolumeWriter::SetDirty() {
  if (ntfs_volume_write_flags(FVolume, static_cast<le16>(FVolume->flags | VOLUME_IS_DIRTY)) != 0)
    throw std::runtime_error(std::string("cannot set the dirty flag of the test volume: ") + std::strerror(errno));
}

void TVolumeWriter::AddFolder(const std::string& path) { ntfs_inode_close(Create(FVolume, path, S_IFDIR)); }

void TVolumeWriter::AddFile(const std::string& path, const std::string& bytes) {
  ntfs_inode* ni = Create(FVolume, path, S_IFREG);
  ntfs_attr* na = ntfs_attr_open(ni, AT_DATA, AT_UNNAMED, 0);
  const bool ok =
      na && ntfs_attr_pwrite(na, 0, static_cast<s64>(bytes.size()), bytes.data()) == static_cast<s64>(bytes.size());
  // The attribute is closed before its inode, and both before the throw, so a failed write leaves
  // neither open.
  if (na) ntfs_attr_close(na);
  ntfs_inode_close(ni);
  if (!ok) throw std::runtime_error("cannot write " + path + " in the test volume");
}

void TVolumeWriter::AppendFile(const std::string& path, const std::string& bytes, const std::string& stream) {
  ntfs_inode* ni = Open(FVolume, path);
  // The name is converted into a buffer of its own: given one, the library would write into it.
  const std::unique_ptr<TWideName> wide = stream.empty() ? nullptr : std::make_unique<TWideName>(stream);
  ntfschar* name = wide ? wide->Name : AT_UNNAMED;
  const u32 length = wide ? static_cast<u32>(wide->Length) : 0;
  // A named stream is created empty on first use; later calls find it and only append. The unnamed
  // stream skips this step.
  if (wide && !ntfs_attr_exist(ni, AT_DATA, name, length) &&
      ntfs_attr_add(ni, AT_DATA, name, static_cast<u8>(length), nullptr, 0) != 0) {
    ntfs_inode_close(ni);
    throw std::runtime_error("cannot make the stream " + stream + " of " + path + " in the test volume");
  }
  ntfs_attr* na = ntfs_attr_open(ni, AT_DATA, name, length);
  // Writing at the current data size is what makes this an append; a short write counts as a
  // failure.
  const bool ok = na && ntfs_attr_pwrite(na, na->data_size, static_cast<s64>(bytes.size()), bytes.data()) ==
                            static_cast<s64>(bytes.size());
  if (na) ntfs_attr_close(na);
  ntfs_inode_close(ni);
  if (!ok) throw std::runtime_error("cannot append to " + path + " in the test volume");
}

// Only moves the library's search position in memory; no cluster is reserved until a later write
// needs one.
void TVolumeWriter::PlaceNext(int64_t lcn) { FVolume->data1_zone_pos = lcn; }

void TVolumeWriter::AddHardLink(const std::string& existing, const std::string& path) {
  ntfs_volume* vol = FVolume;
  ntfs_inode* ni = Open(vol, existing);
  const auto [parent, name] = Split(path);
  ntfs_inode* dir = Open(vol, parent);
  const TWideName wide(name);
  const int rc = ntfs_link(ni, dir, wide.Name, static_cast<u8>(wide.Length));
  ntfs_inode_close(dir);
  ntfs_inode_close(ni);
  if (rc != 0) throw std::runtime_error("cannot link " + path + " in the test volume");
}

void TVolumeWriter::SetShortName(const std::string& path, const std::string& shortName) {
  ntfs_volume* vol = FVolume;
  ntfs_inode* ni = Open(vol, path);
  // The parent is needed as well because names are also kept in the folder's index.
  ntfs_inode* dir = Open(vol, Split(path).first);
  // The library closes both inodes itself, whatever the outcome.
  if (ntfs_set_ntfs_dos_name(ni, dir, shortName.data(), shortName.size(), 0) != 0)
    throw std::runtime_error("cannot give " + path + " the short name " + shortName);
}

void TVolumeWriter::AddJunction(const std::string& path, const std::string& target) {
  // The junction is an ordinary empty folder until the reparse data is attached to it below.
  ntfs_inode* ni = Create(FVolume, path, S_IFDIR);
  // A mount point's data: the substitute name ("\??\C:\Users") and the print name ("C:\Users"), each
  // followed by a terminator that the lengths leave out.
  const std::u16string subst = platform::ToWide("\\??\\" + target), print = platform::ToWide(target);
  std::string names;
  for (const auto& w : {subst, print}) {
    // UTF-16, low byte first: 'C' becomes the bytes 43 00.
    for (char16_t c : w) names += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    names += std::string(2, '\0');
  }
  const auto le16 = [](std::string& out, size_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  std::string data;
  // Offset and length in bytes of the substitute name, then of the print name, counted from the
  // start of names. For "C:\Users" these are 0, 24, 26 and 16: 12 characters, a 2-byte terminator,
  // then 8 characters.
  le16(data, 0);
  le16(data, subst.size() * 2);
  le16(data, subst.size() * 2 + 2);
  le16(data, print.size() * 2);
  data += names;
  std::string value;
  le16(value, 0x0003);  // IO_REPARSE_TAG_MOUNT_POINT, 0xA0000003
  le16(value, 0xA000);
  // The length leaves out this 8-byte header: for "C:\Users" it is 8 + 26 + 18 = 52, and the whole
  // value is 60 bytes.
  le16(value, data.size());
  le16(value, 0);
  value += data;
  const int rc = ntfs_set_ntfs_reparse_data(ni, value.data(), value.size(), 0);
  // Saved at once, since closing the inode may change errno before the message is built.
  const int code = errno;
  ntfs_inode_close(ni);
  if (rc != 0)
    throw std::runtime_error("cannot make " + path + " a junction in the test volume: " + std::strerror(code));
}

void TVolumeWriter::AddHostTree(const std::string& hostFolder, const std::string& path, const std::string& hostRoot) {
  // Only the outermost call may leave hostRoot empty; the recursion passes the root on, so links
  // deep in the tree are still resolved against the top folder.
  const std::string root = hostRoot.empty() ? hostFolder : hostRoot;
  for (const auto& entry : fs::directory_iterator(hostFolder)) {
    const std::string name = entry.path().filename().string();
    const std::string inside = path.empty() ? name : path + "\\" + name;
    // Links are tested first because is_directory follows them: a linked folder would otherwise be
    // copied, and a link to a parent would recurse without end.
    if (entry.is_symlink()) {
      const fs::path target = fs::weakly_canonical(entry.path());
      // Both sides are made canonical so that the difference is a plain path: with root /tmp/host,
      // a link to /tmp/host/Users gives "Users" and the junction target "C:\Users".
      std::string relative = fs::relative(target, fs::weakly_canonical(root)).string();
      for (char& c : relative)
        if (c == '/') c = '\\';
      AddJunction(inside, "C:\\" + relative);
    } else if (entry.is_directory()) {
      // The folder has to exist before its contents, whose creation opens it as their parent.
      AddFolder(inside);
      AddHostTree(entry.path().string(), inside, root);
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      AddFile(inside, std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
}

// Each offset is in bytes and must match the partition's start in the script, which nothing here
// compares: start=2048 in 512-byte sectors is offset 1048576. A failed copy also returns false.
bool MakeDiskImage(const std::string& path, int64_t diskSize, const std::string& script,
                   const std::vector<std::pair<std::string, int64_t>>& volumesAtOffsets) {
  fs::remove(path);
  { std::ofstream(path, std::ios::binary); }
  // The file gets its full size first, because sfdisk fits the partitions to the size it finds.
  fs::resize_file(path, static_cast<uintmax_t>(diskSize));
  const std::string scriptFile = path + ".sfdisk";
  std::ofstream(scriptFile) << script;
  if (Run("PATH=$PATH:/usr/sbin sfdisk -q " + Quoted(path) + " < " + Quoted(scriptFile) + " >/dev/null 2>&1") != 0)
    return false;
  fs::remove(scriptFile);
  for (const auto& [volume, offset] : volumesAtOffsets) {
    // conv=sparse keeps the image as sparse as the volume; notrunc keeps the table and the space after.
    if (Run("dd if=" + Quoted(volume) + " of=" + Quoted(path) + " bs=65536 seek=" + std::to_string(offset) +
            " oflag=seek_bytes conv=notrunc,sparse status=none") != 0)
      return false;
  }
  return true;
}

}  // namespace imagetest
