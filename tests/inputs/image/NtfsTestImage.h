// Disk images for the tests, built without mounting: mkntfs on a sparse file, the tree written into the volume
// through libntfs-3g, a partition table written with sfdisk and the volume copied in at its offset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _ntfs_volume;

namespace platform {
class TNtfsVolume;
}

namespace imagetest {

// Whether mkntfs and sfdisk are there (Debian's ntfs-3g and fdisk); tests skip without them.
bool ImageToolsFound();

// A fresh NTFS volume of size bytes in a sparse file at path; false when mkntfs failed.
bool MakeVolume(const std::string& path, int64_t size, int clusterSize = 4096);

// Writes into a volume image through libntfs-3g's own device, apart from the reader under test. Paths are Windows paths
// below the root ("Users\Bob"); every call raises std::runtime_error naming the path when the library refuses.
class TVolumeWriter {
 public:
  explicit TVolumeWriter(const std::string& volumeFile);
  // Writes through a volume the reader under test opened for writing (its own device over a range of a file);
  // the volume stays open, and its owner closes it.
  explicit TVolumeWriter(platform::TNtfsVolume& volume);
  TVolumeWriter(const TVolumeWriter&) = delete;
  TVolumeWriter& operator=(const TVolumeWriter&) = delete;
  ~TVolumeWriter();
  void AddFolder(const std::string& path);
  void AddFile(const std::string& path, const std::string& bytes);
  // Writes bytes at the end of a file's data, or of its stream of that name; the library places the new
  // clusters after the file's last ones when they are free, elsewhere when not (which fragments the file).
  void AppendFile(const std::string& path, const std::string& bytes, const std::string& stream = "");
  // The clusters a new file (or a stream made non-resident) gets next are sought from lcn on, the way the
  // library seeks them from its own position in the data zone; lcn must lie past the MFT zone.
  void PlaceNext(int64_t lcn);
  // A second name for an existing file.
  void AddHardLink(const std::string& existing, const std::string& path);
  // The 8.3 name Windows would have given the entry ("PROGRA~1").
  void SetShortName(const std::string& path, const std::string& shortName);
  // A folder that is an NTFS junction to target ("C:\Users"), as Windows makes "Documents and Settings".
  void AddJunction(const std::string& path, const std::string& target);
  // The host folder's files and folders, written below path; host symbolic links to folders become junctions to
  // the same place on drive C: (hostRoot standing for C:\).
  void AddHostTree(const std::string& hostFolder, const std::string& path = "", const std::string& hostRoot = "");
  // Sets the volume's dirty flag, as Windows leaves it when it was not shut down cleanly.
  void SetDirty();
  void Close();

 private:
  _ntfs_volume* FVolume;
  bool FOwned = true;
};

// A disk image at path holding the volume image at offset, behind the partition table sfdisk makes from script
// (for example "label: gpt\nstart=2048, size=..., type=EBD0A0A2-B9E5-4433-87C0-68B6B72699C7\n"); the image
// is diskSize bytes and sparse. False when sfdisk failed.
bool MakeDiskImage(const std::string& path, int64_t diskSize, const std::string& script,
                   const std::vector<std::pair<std::string, int64_t>>& volumesAtOffsets);

// Runs a command through the shell; its exit status.
int Run(const std::string& command);
// Runs a command through the shell; what it wrote on its standard output.
std::string Output(const std::string& command);

}  // namespace imagetest
