// Writes through our own device (a byte range of a host file) land where libntfs-3g's own device and the
// ntfs-3g tools find them: a file's bytes and a junction's reparse data, in a volume image and in a partition
// of a disk image, with the volume consistent afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "inputs/hives/HiveTestData.h"
#include "inputs/image/NtfsFileSource.h"
#include "inputs/image/NtfsLibrary.h"
#include "inputs/image/NtfsTestImage.h"
#include "inputs/image/NtfsVolume.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kVolumeSize = 16ll << 20;
constexpr int64_t kPartitionOffset = 1ll << 20;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The volume as a file of its own, cut from the image at offset.
std::string VolumeFile(const std::string& image, int64_t offset, const std::string& out) {
  if (offset == 0) return image;
  EXPECT_EQ(
      imagetest::Run("dd if=" + Quoted(image) + " of=" + Quoted(out) + " bs=65536 skip=" + std::to_string(offset) +
                     " count=" + std::to_string(kVolumeSize) + " iflag=skip_bytes,count_bytes conv=sparse status=none"),
      0);
  return out;
}

struct TPlace {
  const char* Name;
  bool Partitioned;  // the volume is the second partition of a disk image, not the whole file
};

class NtfsDeviceWrite : public ::testing::TestWithParam<TPlace> {};

TEST_P(NtfsDeviceWrite, FileAndJunctionReadBackThroughTheLibrarysOwnDeviceAndTheTools) {
  if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
  const std::string dir = hivetest::ScratchDirectory(std::string("ntfs-device-write-") + GetParam().Name);
  const std::string volume = dir + "/plain.vol";
  ASSERT_TRUE(imagetest::MakeVolume(volume, kVolumeSize));
  std::string image = volume;
  int64_t offset = 0;
  if (GetParam().Partitioned) {
    image = dir + "/disk.img";
    offset = kPartitionOffset;
    // Something on each side of the partition, so that a write off by its offset shows.
    ASSERT_TRUE(imagetest::MakeDiskImage(
        image, kPartitionOffset * 2 + kVolumeSize,
        "label: dos\nstart=2048, size=" + std::to_string(kVolumeSize / 512) + ", type=7\n", {{volume, offset}}));
  }
  std::string content;
  for (int i = 0; i < 70000; ++i) content += static_cast<char>('a' + i % 23);  // larger than a record: not resident
  {
    platform::TNtfsVolume written("test", image, offset, kVolumeSize, true);
    imagetest::TVolumeWriter writer(written);
    writer.AddFolder("Users");
    writer.AddFile("Users\\note.txt", content);
    writer.AddJunction("Documents and Settings", "C:\\Users");
    writer.Close();
    written.Close();
  }
  const std::string check = VolumeFile(image, offset, dir + "/cut.vol");

  // libntfs-3g's own device finds the bytes and the junction's target.
  ntfs_volume* vol = ntfs_mount(check.c_str(), NTFS_MNT_RDONLY);
  ASSERT_NE(vol, nullptr);
  ntfs_inode* junction = ntfs_pathname_to_inode(vol, nullptr, "/Documents and Settings");
  ASSERT_NE(junction, nullptr);
  EXPECT_TRUE(junction->flags & FILE_ATTR_REPARSE_POINT);
  s64 size = 0;
  void* raw = ntfs_attr_readall(junction, AT_REPARSE_POINT, AT_UNNAMED, 0, &size);
  ASSERT_NE(raw, nullptr);
  std::string data(static_cast<const char*>(raw), static_cast<size_t>(size));
  std::free(raw);
  ntfs_inode_close(junction);
  ntfs_umount(vol, FALSE);
  std::string target;
  for (size_t i = 16; i + 1 < data.size() && data[i] != '\0'; i += 2) target += data[i];
  EXPECT_EQ(target, "\\??\\C:\\Users");

  // The tools agree: ntfscat reads the file whole, and ntfsfix finds nothing to fix.
  EXPECT_EQ(imagetest::Output("ntfscat " + Quoted(check) + " /Users/note.txt 2>/dev/null"), content);
  EXPECT_EQ(imagetest::Run("ntfsfix -n " + Quoted(check) + " >/dev/null 2>&1"), 0);

  // And our reader follows the junction to the file.
  const auto reread = std::make_shared<platform::TNtfsVolume>("test", image, offset, kVolumeSize, false);
  const platform::TNtfsFileSource files(reread);
  const auto found = files.Find({"DOCUMENTS AND SETTINGS", "NOTE.TXT"});
  ASSERT_TRUE(found);
  EXPECT_EQ(reread->ReadFile(found->Ref, "note.txt"), content);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Places, NtfsDeviceWrite, ::testing::Values(TPlace{"volume", false}, TPlace{"partition", true}),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
