// File identity: names of one file (symbolic and hard links, other spellings, paths through a linked
// folder, also for files not made yet) are the same file; different files are not.
#include <gtest/gtest.h>

#include "FileTestFolder.h"
#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"

namespace {
using namespace file_tests;

TEST(FileIdentity, TellsNamesOfOneFileFromOtherFiles) {
  TTestFolder f;
  fs::create_directories(f.File("dir"));
  f.Put("dir/hive", "a");
  f.Put("dir/other", "a");
  fs::create_symlink("dir", f.File("dirlink"));
  fs::create_symlink("dir/hive", f.File("hivelink"));
  fs::create_hard_link(f.File("dir/hive"), f.File("hard"));
  fs::create_symlink("dir/new.reg", f.File("dangling"));

  struct TCase {
    std::string A, B;
    bool Same;
  };
  const std::vector<TCase> cases = {
      {"dir/hive", "dir/hive", true},
      {"dir/hive", "hivelink", true},
      {"dir/hive", "hard", true},
      {"dir/hive", "dirlink/hive", true},
      {"dir/hive", "dir/../dir/./hive", true},
      {"dir/hive", "dir/other", false},
      {"dir/hive", "dir/new.reg", false},
      // Not there yet: the same name in the same folder, however reached.
      {"dir/new.reg", "dirlink/new.reg", true},
      {"dir/new.reg", "dangling", true},
      {"dir/sub/new.reg", "dirlink/sub/new.reg", true},
      {"dir/new.reg", "dir/NEW.reg", false},
      {"dir/new.reg", "new.reg", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(platform::SameFile(f.File(c.A), f.File(c.B)), c.Same) << c.A << " vs " << c.B;

  EXPECT_TRUE(platform::FileIdentity(f.File("hard")).Exists());
  EXPECT_EQ(platform::FileIdentity(f.File("dir/sub/new.reg")).Rest, "sub/new.reg");
  EXPECT_EQ(platform::ResolveLinks(f.File("dangling")), f.File("dir/new.reg"));
  EXPECT_EQ(platform::ResolveLinks(f.File("dir/hive")), f.File("dir/hive"));

  fs::create_symlink("loop", f.File("loop"));
  EXPECT_THROW(platform::FileIdentity(f.File("loop")), platform::EInputError);
}

}  // namespace
