// An offline installation read from disk images equals the same tree read from a host folder; damaged and
// unsuitable images are refused naming the image.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "inputs/hives/HiveTestData.h"
#include "inputs/image/NtfsTestImage.h"
#include "inputs/image/WindowsTreeData.h"
#include "inputs/installation/ImageInstallation.h"
#include "platform/Exception.h"
#include "platform/Machine.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

class ImageInstallation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
    tree = imagetest::WriteWindowsTree("image-tree");
    if (tree.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    scratch = hivetest::ScratchDirectory("image-files");
    volume = scratch + "/windows.vol";
    disk = scratch + "/disk.img";
    ASSERT_TRUE(imagetest::WriteWindowsVolume(tree, volume));
    ASSERT_TRUE(imagetest::WriteWindowsDisk(volume, disk));
  }
  std::string tree, scratch, volume, disk;
};

void ExpectSameInstallation(const TWindowsInstallation& a, const TMachine& ma, const TWindowsInstallation& b,
                            const TMachine& mb, const std::string& what) {
  EXPECT_EQ(a.CurrentUser.Sid, b.CurrentUser.Sid) << what;
  ASSERT_EQ(a.Users.size(), b.Users.size()) << what;
  ASSERT_EQ(a.Hives.size(), b.Hives.size()) << what;
  for (size_t i = 0; i < a.Hives.size(); ++i) {
    EXPECT_EQ(a.Hives[i].FullName, b.Hives[i].FullName) << what;
    EXPECT_EQ(a.Hives[i].Keys, b.Hives[i].Keys) << what << " " << a.Hives[i].FullName;
    EXPECT_EQ(a.Hives[i].Values, b.Hives[i].Values) << what << " " << a.Hives[i].FullName;
  }
  for (const char* name : {"USERPROFILE", "Path", "TEMP", "APPDATA", "COMPUTERNAME", "windir"})
    EXPECT_EQ(ma.Profile.GetEnvironmentVariable(name), mb.Profile.GetEnvironmentVariable(name)) << what << " " << name;
  EXPECT_EQ(ma.Profile.MajorVersion, mb.Profile.MajorVersion) << what;
}

}  // namespace

TEST_F(ImageInstallation, EveryFormOfTheImageLoadsWhatTheFolderLoads) {
  TMachine host;
  const TWindowsInstallation expected = LoadWindowsInstallation(host, tree);
  const std::string forms[] = {disk, disk + "@2", disk + "@" + std::to_string(imagetest::kWindowsPartitionOffset),
                               volume, volume + "@0"};
  for (const auto& form : forms) {
    TMachine machine;
    const TImageInstallation loaded = LoadImageInstallation(machine, form);
    ExpectSameInstallation(loaded.Installation, machine, expected, host, form);
    for (const char* path : {"C:\\Windows\\notepad.exe", "C:\\documents and settings\\BOB\\Desktop\\readme.txt",
                             "C:\\Program Files (x86)\\Tool\\tool.exe", "C:\\Windows\\System32\\config\\SYSTEM"})
      EXPECT_TRUE(machine.Files.FileExists(path)) << form << " " << path;
    EXPECT_FALSE(machine.Files.FileExists("C:\\Windows\\regedit.exe")) << form;
    ASSERT_EQ(machine.Profile.Drives.size(), 1u);
    EXPECT_EQ(machine.Profile.Drives[0].Size, imagetest::kTestVolumeSize - 4096) << "the volume's own size";
  }
  TMachine machine;
  const TImageInstallation bob = LoadImageInstallation(machine, disk, "alice");
  EXPECT_EQ(bob.Installation.CurrentUser.Name, "alice");
  EXPECT_EQ(bob.Installation.Hives[0].File, disk + "@2:\\Windows\\System32\\config\\SOFTWARE");
  EXPECT_EQ(bob.Installation.Hives[0].Sha256.size(), 64u);
}

TEST_F(ImageInstallation, UnsuitableImagesAreRefusedNamingTheImage) {
  const auto copy = [&](const std::string& from, const std::string& name, uintmax_t size) {
    const std::string to = scratch + "/" + name;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    if (size) fs::resize_file(to, size);
    return to;
  };
  const std::string random = scratch + "/random.img";
  {
    std::mt19937 gen(30);
    std::ofstream out(random, std::ios::binary);
    for (int i = 0; i < (4 << 20); ++i) out.put(static_cast<char>(gen()));
  }
  const std::string empty = scratch + "/empty.vol";
  ASSERT_TRUE(imagetest::MakeVolume(empty, 16 << 20));
  const std::string twice = scratch + "/twice.img";
  const long long part = imagetest::kTestVolumeSize / 512;
  ASSERT_TRUE(imagetest::MakeDiskImage(twice, imagetest::kWindowsPartitionOffset * 2 + 2 * imagetest::kTestVolumeSize,
                                       "label: dos\nstart=8192, size=" + std::to_string(part) +
                                           ", type=7\nstart=" + std::to_string(8192 + part + 8192) +
                                           ", size=" + std::to_string(part) + ", type=7\n",
                                       {{volume, 8192ll * 512}, {volume, (8192ll + part + 8192) * 512}}));
  struct TCase {
    std::string Image;
    std::string Says;  // empty: it loads
  };
  const TCase cases[] = {
      // libblkid takes no GPT whose disk is shorter than its header says; an MBR is taken as it stands.
      {copy(disk, "cut.img", imagetest::kWindowsPartitionOffset + (16 << 20)), "no NTFS volume holding"},
      {copy(twice, "cut-mbr.img", imagetest::kWindowsPartitionOffset + imagetest::kTestVolumeSize + (8 << 20)),
       "partition 2 runs past the end of the image"},
      {copy(disk, "whole.img", 0) + "@2", ""},  // the control: a copy left whole loads
      {copy(volume, "cut.vol", 8 << 20), "cut.vol"},
      {random, "no NTFS volume holding Windows\\System32\\config\\SYSTEM"},
      {empty, "an NTFS volume without Windows\\System32\\config\\SYSTEM"},
      {twice, "several partitions hold Windows; choose one: --image " + twice + "@1 or " + twice + "@2"},
      {disk + "@3", "no partition 3 in the image (partitions: 1, 2)"},
      {disk + "@1", "no NTFS volume that can be opened"},
      {disk + "@999999999", "the offset lies past the end of the image"},
      {scratch + "/nothing.img", "cannot open"},
  };
  for (const auto& c : cases) {
    TMachine machine;
    machine.Registry.CreateFullName("HKLM\\Before");
    try {
      LoadImageInstallation(machine, c.Image);
      EXPECT_EQ(c.Says, "") << c.Image << ": loaded";
      continue;
    } catch (const EInputError& e) {
      EXPECT_NE(c.Says, "") << c.Image << ": " << e.what();
      EXPECT_EQ(e.Source.substr(0, c.Image.size()), c.Image) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << c.Image << ": " << e.what();
    }
    EXPECT_NE(machine.Registry.FindFullName("HKLM\\Before"), nullptr) << c.Image;
  }
}
