// Path lookups on an NTFS volume written by libntfs-3g: case, short names, hard links, junctions.
#include <gtest/gtest.h>

#include "inputs/hives/HiveTestData.h"
#include "inputs/image/NtfsFileSource.h"
#include "inputs/image/NtfsTestImage.h"
#include "inputs/image/NtfsVolume.h"
#include "platform/Exception.h"
#include "platform/files/FileSystem.h"

using namespace platform;

namespace {

// Each fixture test gets a fresh 16 MiB volume holding plain folders, a short name, a hard link
// and junctions, some of them leading nowhere or back to themselves. SetUp writes it with
// TVolumeWriter, closes the writer, and only then opens the same file read-only as a TNtfsVolume.
// That one volume is reached in two ways: through a TFileSystem with it mounted as C:, or through
// a TNtfsFileSource made in the test. The last test stands apart from the fixture and opens a file
// that holds no volume.
class NtfsFileSource : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
    image = hivetest::ScratchDirectory("ntfs-source") + "/vol.img";
    ASSERT_TRUE(imagetest::MakeVolume(image, 16 << 20));
    imagetest::TVolumeWriter w(image);
    w.AddFolder("Program Files");
    w.AddFolder("Program Files\\Tool");
    w.AddFile("Program Files\\Tool\\Tool.exe", "MZ");
    w.SetShortName("Program Files", "PROGRA~1");
    w.AddFolder("Users");
    w.AddFolder("Users\\Bob");
    w.AddFile("Users\\Bob\\notes.txt", "hello");
    w.AddHardLink("Users\\Bob\\notes.txt", "Users\\Bob\\second name.txt");
    w.AddJunction("Documents and Settings", "C:\\Users");
    w.AddJunction("Elsewhere", "D:\\Users");
    w.AddJunction("Loop", "C:\\Loop");
    // Back leads to another junction, which leads to C:\Users, so Users\Bob\Back\Bob is Users\Bob
    // again and a path can go round as often as it likes.
    w.AddJunction("Users\\Bob\\Back", "C:\\Documents and Settings");
    // Closing unmounts the volume, which writes out what the library still holds; the reader below
    // opens the same file and has to find it complete.
    w.Close();
    volume = std::make_shared<TNtfsVolume>(image, image, 0, 16 << 20, false);
    files.Mount('C', std::make_shared<TNtfsFileSource>(volume));
  }
  std::string image;
  std::shared_ptr<TNtfsVolume> volume;
  TFileSystem files;
};

}  // namespace

TEST_F(NtfsFileSource, PathsAreMatchedAsWindowsMatchesThem) {
  struct TCase {
    const char* Path;
    TFileKind Kind;
  };
  const TCase cases[] = {
      {"C:\\Program Files\\Tool\\Tool.exe", TFileKind::File},
      {"c:\\PROGRAM FILES\\tool\\TOOL.EXE", TFileKind::File},  // case
      {"C:\\PROGRA~1\\Tool\\Tool.exe", TFileKind::File},       // the short name
      {"C:\\progra~1", TFileKind::Folder},
      {"C:\\PROGRA~2", TFileKind::Missing},
      {"C:\\Users\\Bob\\Second Name.txt", TFileKind::File},             // a hard link
      {"C:\\Documents and Settings\\Bob\\notes.txt", TFileKind::File},  // through a junction
      {"C:\\Documents and Settings\\Bob", TFileKind::Folder},
      {"C:\\Documents and Settings", TFileKind::Folder},                     // the junction itself
      {"C:\\Users\\Bob\\Back\\Bob\\Back\\Bob\\notes.txt", TFileKind::File},  // a junction to a junction, twice round
      {"C:\\Elsewhere\\Bob", TFileKind::Missing},                            // leads off the volume
      {"C:\\Loop\\x", TFileKind::Missing},                                   // leads to itself
      {"C:\\Users\\Bob\\notes.txt\\more", TFileKind::Missing},               // a file is no folder
      {"C:\\$MFT", TFileKind::Missing},                                      // the volume's own files are not listed
      {"C:\\Users\\Carol", TFileKind::Missing},
      {"C:\\", TFileKind::Folder},
  };
  for (const auto& c : cases) {
    // Both questions are put to every path, so a Missing one has to fail twice and a folder must
    // not pass for a file.
    EXPECT_EQ(files.FileExists(c.Path), c.Kind == TFileKind::File) << c.Path;
    EXPECT_EQ(files.DirectoryExists(c.Path), c.Kind == TFileKind::Folder) << c.Path;
  }
}

TEST_F(NtfsFileSource, FilesAreReadWholeAndSpelledAsTheVolumeSpellsThem) {
  const TNtfsFileSource source(volume);
  // Find takes the path already split into names, without the drive.
  const auto found = source.Find({"DOCUMENTS AND SETTINGS", "BOB", "SECOND NAME.TXT"});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Path, "\\Users\\Bob\\second name.txt") << "after the junction, the target's spelling";
  EXPECT_EQ(volume->ReadFile(found->Ref, "notes"), "hello");
  const auto other = source.Find({"USERS", "BOB", "NOTES.TXT"});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Ref, found->Ref) << "two names, one file";
}

TEST(NtfsVolume, WhatHoldsNoNtfsVolumeIsRefusedNamingIt) {
  const std::string file = hivetest::ScratchDirectory("ntfs-none") + "/zeros.img";
  // The file reads as 4 MiB of zeros, so it has no boot sector to recognise.
  ASSERT_EQ(imagetest::Run("truncate -s 4M '" + file + "'"), 0);
  try {
    TNtfsVolume volume("zeros.img@0", file, 0, 4 << 20, false);
    // Reached only when the constructor does not throw; without it, a volume opened by mistake
    // would pass the test.
    ADD_FAILURE() << "opened";
  } catch (const EInputError& e) {
    EXPECT_EQ(e.Source, "zeros.img@0");
    EXPECT_NE(e.What.find("no NTFS volume"), std::string::npos) << e.what();
  }
}
