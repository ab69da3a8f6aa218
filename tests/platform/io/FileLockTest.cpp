// Run-long locks: a second process is refused at once with the holder named, a dry run sees the holder
// without making anything, and a lock goes with its holder, also when the holder is killed.
#include <gtest/gtest.h>
#include <signal.h>

#include "FileTestFolder.h"
#include "platform/Exception.h"
#include "platform/io/FileLock.h"

namespace {
using namespace file_tests;
using platform::EInputError;

class FileLock : public ::testing::Test {
 protected:
  TTestFolder F;
  const std::string Hive = F.Put("NTUSER.DAT", "regf");
};

TEST_F(FileLock, ASecondProcessIsRefusedWithTheHolderNamed) {
  fs::create_symlink("NTUSER.DAT", F.File("link.DAT"));
  {
    const platform::TFileLock lock(Hive, "regsweep fix --hive HKCU=NTUSER.DAT");
    const std::string holder = "pid " + std::to_string(::getpid()) + ": regsweep fix --hive HKCU=NTUSER.DAT, since ";
    // The same file by its own name and through a link: both are the one lock.
    for (const std::string& path : {Hive, F.File("link.DAT")}) {
      SCOPED_TRACE(path);
      const int status = RunInChild([&] {
        const auto described = platform::TryDescribeHolder(path);
        if (!described || described->rfind(holder, 0) != 0) return 2;
        try {
          const platform::TFileLock second(path, "regsweep undo");
          return 1;
        } catch (const EInputError& e) {
          const std::string expected = path + ": is being changed by another regsweep (" + holder;
          return std::string(e.what()).rfind(expected, 0) == 0 && e.Source == path ? 0 : 3;
        }
      });
      EXPECT_EQ(status, 0) << "1: locked twice, 2: the dry run did not see the holder, 3: another message";
    }
  }
  // Released with its holder, and nothing left beside the file.
  EXPECT_FALSE(platform::TryDescribeHolder(Hive));
  EXPECT_EQ(F.Names(), (std::set<std::string>{"NTUSER.DAT", "link.DAT"}));
  EXPECT_EQ(RunInChild([&] {
              const platform::TFileLock again(Hive, "regsweep fix");
              return 0;
            }),
            0);
}

TEST_F(FileLock, AKilledHolderLeavesNoLockBehind) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const platform::TFileLock lock(Hive, "regsweep fix (killed)");
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_THROW(platform::TFileLock(Hive, "regsweep fix"), EInputError);
  const auto described = platform::TryDescribeHolder(Hive);
  ASSERT_TRUE(described);
  EXPECT_NE(described->find("regsweep fix (killed)"), std::string::npos) << *described;

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Its lock file stays, but holds no lock.
  EXPECT_TRUE(fs::exists(platform::LockFileOf(Hive)));
  EXPECT_FALSE(platform::TryDescribeHolder(Hive));
  const platform::TFileLock lock(Hive, "regsweep fix (next)");
  EXPECT_NE(platform::TryDescribeHolder(Hive)->find("regsweep fix (next)"), std::string::npos);
}

TEST_F(FileLock, AskingForTheHolderMakesNothing) {
  EXPECT_FALSE(platform::TryDescribeHolder(Hive));
  EXPECT_FALSE(platform::TryDescribeHolder(F.File("not-yet.reg")));
  EXPECT_EQ(F.Names(), std::set<std::string>{"NTUSER.DAT"});
}

TEST_F(FileLock, LocksAFileThatDoesNotExistYet) {
  const std::string out = F.File("out.reg");
  const platform::TFileLock lock(out);
  EXPECT_EQ(RunInChild([&] {
              try {
                const platform::TFileLock second(out);
                return 1;
              } catch (const EInputError&) {
                return 0;
              }
            }),
            0);
  EXPECT_FALSE(fs::exists(out));
  // Named by this run's own command line when no holder is given.
  EXPECT_NE(platform::TryDescribeHolder(out)->find("platform_tests"), std::string::npos);
}

TEST_F(FileLock, AFolderThatCannotHoldTheLockFileIsNamed) {
  try {
    const platform::TFileLock lock(F.File("missing/hive"));
    ADD_FAILURE() << "locked";
  } catch (const EInputError& e) {
    EXPECT_EQ(e.Source, F.File("missing/hive"));
    EXPECT_NE(e.What.find("cannot make the lock file " + F.File("missing/.hive.regsweep-lock")), std::string::npos)
        << e.what();
  }
}

}  // namespace
