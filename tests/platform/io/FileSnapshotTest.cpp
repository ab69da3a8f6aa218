// Snapshots: the bytes read and what identifies them, from the real file behind any symbolic link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FileTestFolder.h"
#include "platform/Exception.h"
#include "platform/io/FileSnapshot.h"

namespace {
using namespace file_tests;

// Checks the SHA-256 code against known digests, then that ReadSnapshot fills its fields from the
// real file behind a link and names the path it was given when it can't read.
TEST(Sha256, MatchesTheStandardVectors) {
  EXPECT_EQ(platform::Sha256Hex(platform::Sha256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(platform::Sha256Hex(platform::Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A million bytes is exactly 15625 blocks of 64, so the padding needs a block of its own.
  EXPECT_EQ(platform::Sha256Hex(platform::Sha256(std::string(1000000, 'a'))),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(FileSnapshot, HoldsTheBytesAndIdentityOfTheRealFile) {
  TTestFolder f;
  // The length is given because the bytes hold a null, which would otherwise end the string after
  // "regf".
  const std::string real = f.Put("hive", std::string("regf\0\x01\xff", 7));
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  fs::create_symlink("hive", f.File("link"));
  const platform::TFileSnapshot snap = platform::ReadSnapshot(f.File("link"));
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // Path stays as the caller gave it, while Target is the resolved file.
  EXPECT_EQ(snap.Path, f.File("link"));
  EXPECT_EQ(snap.Target, fs::canonical(real).string());
  EXPECT_EQ(snap.Bytes, std::string("regf\0\x01\xff", 7));
  EXPECT_EQ(snap.Size, 7u);
  EXPECT_EQ(snap.Device, st.st_dev);
  EXPECT_EQ(snap.Inode, st.st_ino);
  // Widened to 64 bits before multiplying, so the seconds can't overflow as nanoseconds.
  EXPECT_EQ(snap.MtimeNs, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec);
  // The whole mode, file type bits included: 0100640 here.
  EXPECT_EQ(snap.Mode, st.st_mode);
  EXPECT_EQ(snap.Uid, st.st_uid);
  EXPECT_EQ(snap.Gid, st.st_gid);
  EXPECT_EQ(snap.Hash, platform::Sha256(snap.Bytes));
}

TEST(FileSnapshot, NamesTheFileItCannotRead) {
  TTestFolder f;
  fs::create_directories(f.File("folder"));
  fs::create_symlink("nowhere", f.File("dangling"));
  for (const char* name : {"missing", "folder", "dangling"}) {
    try {
      platform::ReadSnapshot(f.File(name));
      ADD_FAILURE() << name;
    } catch (const platform::EInputError& e) {
      // For the dangling link too, the error carries the link's name and not where it leads.
      EXPECT_EQ(e.Source, f.File(name));
    }
  }
}

}  // namespace
