// Reading and replacing hives on the host and inside a disk image.
#include "cli/HiveAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "cli/IsolatedCall.h"
#include "inputs/image/ImageSelector.h"
#include "inputs/image/NtfsFileReplace.h"
#include "inputs/image/NtfsFileSource.h"
#include "inputs/image/NtfsVolume.h"
#include "inputs/image/VolumeShutdown.h"
#include "inputs/image/WindowsVolume.h"
#include "inputs/installation/InstallationFiles.h"
#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/FileLock.h"
#include "platform/io/FileReplace.h"
#include "platform/io/HostFiles.h"
#include "platform/io/ScratchCleanup.h"
#include "platform/io/ScratchFile.h"
#include "platform/text/Text.h"

namespace cli {

using namespace platform;

namespace {

// A hive's name inside an image, "disk.img@2:\Windows\System32\config\SYSTEM", as the image's text and the
// path inside the volume.
std::pair<std::string, std::string> SplitImageName(const std::string& name) {
  const size_t at = name.find(":\\");
  if (at == std::string::npos) return {name, ""};
  return {name.substr(0, at), name.substr(at + 1)};
}

struct TStamp {
  uint64_t Device = 0, Inode = 0, Size = 0;
  int64_t MtimeNs = 0;
  bool operator==(const TStamp&) const = default;
};

TStamp StampOf(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0)
    throw EInputError(file, 0, std::string("cannot be examined: ") + std::strerror(errno));
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
          int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace

struct THiveAccess::TImage {
  TLoadedImage Where;
  std::unique_ptr<TFileLock> Lock;
  bool Checked = false;
  std::optional<TStamp> Stamp;                 // the image as this run last saw it
  std::map<std::string, TNtfsFileRead> Reads;  // by hive name

  std::shared_ptr<TNtfsVolume> Open(bool writable) const {
    return ReopenWindowsVolume(Where.Name, Where.File, Where.Offset, Where.Size, writable);
  }
  // The hive's entry in a volume; raises naming the hive when it is gone.
  TNtfsFileSource::TFound Find(const std::shared_ptr<TNtfsVolume>& volume, const std::string& hive) const {
    const TNtfsFileSource files(volume);
    const auto found = files.Find(WindowsPathComponents(SplitImageName(hive).second));
    if (!found || found->Folder) throw EInputError(hive, 0, "is no longer a file in the volume");
    return *found;
  }
};

THiveAccess::THiveAccess(std::optional<TLoadedImage> image) {
  if (image) {
    FImage = std::make_unique<TImage>();
    FImage->Where = std::move(*image);
  }
}

THiveAccess::~THiveAccess() = default;

bool THiveAccess::InImage(const std::string& file) const {
  return FImage && file.size() > FImage->Where.Name.size() + 1 && file.starts_with(FImage->Where.Name + ":\\");
}

void THiveAccess::Lock(const std::string& file, bool dryRun) {
  if (!InImage(file)) {
    FLocks.Take(file, dryRun);
    return;
  }
  TImage& image = *FImage;
  if (image.Checked) return;
  const std::string& host = image.Where.File;
  if (!dryRun) {
    const int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
      throw EInputError(host, 0,
                        std::string("cannot be opened for writing (") + std::strerror(errno) +
                            "): fix and undo write the hives inside the image; give a copy you may write, or "
                            "change its permissions. Nothing was changed");
    ::close(fd);
    image.Lock = std::make_unique<TFileLock>(host);
  } else if (const auto holder = TryDescribeHolder(host)) {
    throw EInputError(host, 0, "is being changed by another regsweep (" + *holder + ")");
  }
  // Refused before anything is made, the backup included; the volume is looked at read-only.
  image.Stamp = StampOf(host);
  const auto volume = image.Open(false);
  const std::string reason = VolumeInUseReason(*volume);
  if (!reason.empty())
    throw EInputError(image.Where.Name, 0, "refused for writing: " + reason + ". Nothing was changed");
  image.Checked = true;
}

TFileSnapshot THiveAccess::Read(const THiveInfo& hive) {
  if (!InImage(hive.File)) return ReadSnapshot(hive.File);
  TImage& image = *FImage;
  const auto volume = image.Open(false);
  const auto found = image.Find(volume, hive.File);
  TFileSnapshot s;
  s.Path = s.Target = hive.File;
  s.Bytes = volume->ReadFile(found.Ref, hive.File);
  s.Inode = found.Ref;
  s.Size = s.Bytes.size();
  s.Hash = Sha256(s.Bytes);
  if (Sha256Hex(s.Hash) != hive.Sha256 || found.Ref != hive.Read.Inode)
    throw EInputError(hive.File, 0, "the hive changed while it was being read; run again");
  const size_t slash = found.Path.rfind('\\');
  image.Reads[hive.File] =
      TNtfsFileRead{found.Path.substr(0, slash), found.Path.substr(slash + 1), found.Ref, s.Size, s.Hash};
  return s;
}

void THiveAccess::Replace(const TFileSnapshot& was, std::string_view bytes) {
  if (!InImage(was.Path)) {
    // What killed runs left beside the hive goes first; the lock keeps live ones away.
    RemoveDeadScratch(FolderOf(was.Target));
    ReplaceFile(was, bytes);
    return;
  }
  TImage& image = *FImage;
  const auto read = image.Reads.find(was.Path);
  if (read == image.Reads.end() || !image.Stamp) throw EInputError(was.Path, 0, "was not read for writing");
  // The lock keeps other regsweeps away, not a virtual machine or a copy running over the image.
  if (!(StampOf(image.Where.File) == *image.Stamp))
    throw EInputError(image.Where.File, 0,
                      "changed since it was read (its size or modification time is not the one it had); the hive "
                      "was left as it is");
  // libntfs-3g has been seen to free a record twice when it unmounts a volume whose write failed; the volume's
  // writing side runs in a child, so that such a fault ends only the child and is told here.
  const TIsolatedOutcome outcome = CallIsolated([&] {
    const auto volume = image.Open(true);
    ReplaceNtfsFile(*volume, read->second, bytes, was.Path);
    volume->Close();
    return std::string();
  });
  image.Stamp = StampOf(image.Where.File);
  if (!outcome.Error.empty()) throw Exception(outcome.Error);
  if (!outcome.Died.empty())
    throw EInputError(image.Where.Name, 0,
                      "writing " + was.Path + " into the volume " + outcome.Died +
                          " (the library failed); the hive's original bytes are in the backup, and on the volume "
                          "under its name or, when its name is missing, as " +
                          NtfsKeptName(read->second.Name) + " beside it");
  if (!Holds(was, bytes)) throw EInputError(was.Path, 0, "does not read back as written once the volume was closed");
}

bool THiveAccess::Holds(const TFileSnapshot& was, std::string_view bytes) {
  try {
    if (!InImage(was.Path)) return ReadHostFile(was.Target) == bytes;
    const auto volume = FImage->Open(false);
    return volume->ReadFile(FImage->Find(volume, was.Path).Ref, was.Path) == bytes;
  } catch (const Exception&) {
    return false;
  }
}

bool THiveAccess::SameHive(const std::string& a, const std::string& b) const {
  if (!InImage(a) && !InImage(b)) return SameFile(a, b);
  const auto [imageA, inA] = SplitImageName(a);
  const auto [imageB, inB] = SplitImageName(b);
  if (inA.empty() || inB.empty() || !SameText(inA, inB)) return false;
  try {
    const TImageSelector x = ParseImageSelector(imageA), y = ParseImageSelector(imageB);
    return x.Partition == y.Partition && x.Offset == y.Offset && SameFile(x.File, y.File);
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace cli
