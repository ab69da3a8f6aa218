// New files and folders (backups) never take the place of anything, not even of a link to nothing, and a
// failure or crash at any step leaves either the whole new file or no file at that name.
#include <gtest/gtest.h>

#include <cerrno>

#include "FileTestFolder.h"
#include "platform/Exception.h"
#include "platform/io/FileSeam.h"
#include "platform/io/NewFiles.h"
#include "platform/io/ScratchCleanup.h"

namespace {
using namespace file_tests;
using platform::EInputError;

// Checks that WriteNewFile and MakeNewDirectory only ever take a free name. The file's bytes go to
// a scratch file first, and a rename that refuses to replace gives them their name, so the tests
// look at what is there before and after that one step. As in the other seam tests, a hook records
// the steps, fails one or lets a rival in, and the count is reset before a step is chosen by
// number.
const std::string kBackup = "the original bytes\n";

class NewFiles : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetFileStepHook({}); }
  TTestFolder F;
};

TEST_F(NewFiles, WritesTheFileWithExactlyTheModeGiven) {
  const std::string path = F.File("backup.dat");
  platform::WriteNewFile(path, kBackup, 0640);
  EXPECT_EQ(Contents(path), kBackup);
  // An exact match, so the umask must not narrow the mode: with 077, a plain open with 0640 would
  // give 0600.
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(F.Names(), std::set<std::string>{"backup.dat"});
}

TEST_F(NewFiles, RefusesAnyPathThatIsTaken) {
  F.Put("file", "someone's");
  fs::create_directories(F.File("folder"));
  // A plain exists check follows the link and reports nothing there, though the name is taken.
  fs::create_symlink("nowhere", F.File("dangling"));
  fs::create_symlink("file", F.File("link"));
  for (const char* name : {"file", "folder", "dangling", "link"}) {
    SCOPED_TRACE(name);
    try {
      platform::WriteNewFile(F.File(name), kBackup, 0600);
      ADD_FAILURE() << "took the name";
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, F.File(name));
    }
    EXPECT_THROW(platform::MakeNewDirectory(F.File(name)), EInputError);
  }
  EXPECT_EQ(Contents(F.File("file")), "someone's");
  // Writing through the dangling link would have made this file.
  EXPECT_FALSE(fs::exists(F.File("nowhere")));
  EXPECT_EQ(F.Names(), (std::set<std::string>{"dangling", "file", "folder", "link"}));
}

TEST_F(NewFiles, RefusesANameTakenAtTheLastMoment) {
  const std::string path = F.File("backup.dat");
  // Another program makes the file while ours is being flushed.
  platform::SetFileStepHook([&](const platform::TFileStepInfo& step) {
    // The name was free when the write began, so the refusal has to come from the naming step
    // itself. Put bypasses the seam and does not call this hook again.
    if (step.Kind == platform::fsSyncFile) F.Put("backup.dat", "theirs");
    return 0;
  });
  EXPECT_THROW(platform::WriteNewFile(path, kBackup, 0600), EInputError);
  EXPECT_EQ(Contents(path), "theirs");
  EXPECT_EQ(F.Names(), std::set<std::string>{"backup.dat"});
}

TEST_F(NewFiles, AFailureOrCrashAtAnyStepLeavesTheWholeFileOrNone) {
  const std::string path = F.File("backup.dat");
  std::vector<platform::TFileStep> steps;
  platform::SetFileStepHook([&](const platform::TFileStepInfo& step) {
    steps.push_back(step.Kind);
    return 0;
  });
  platform::WriteNewFile(path, kBackup, 0600);
  platform::SetFileStepHook({});
  ASSERT_EQ(steps.back(), platform::fsSyncFolder);
  // An index from 0, so the naming is step named + 1.
  const size_t named = std::find(steps.begin(), steps.end(), platform::fsRenameNoReplace) - steps.begin();
  ASSERT_LT(named, steps.size());
  for (size_t n = 1; n <= steps.size(); ++n) {
    SCOPED_TRACE("step " + std::to_string(n) + " (" + platform::FileStepName(steps[n - 1]) + ")");
    // The good run, or the round before, may have left the file, and WriteNewFile would then
    // refuse the name before reaching step n.
    fs::remove(path);
    platform::ResetFileStepCount();
    platform::FailFileStep(n, ENOSPC);
    EXPECT_THROW(platform::WriteNewFile(path, kBackup, 0600), EInputError);
    platform::SetFileStepHook({});
    // If named is 3, failing step 4 leaves no file, and failing step 5, after the naming, leaves
    // the whole one.
    EXPECT_EQ(fs::exists(path), n > named + 1);
    if (fs::exists(path)) {
      EXPECT_EQ(Contents(path), kBackup);
    }
    // After a reported failure the scratch is already gone, without RemoveDeadScratch.
    EXPECT_EQ(F.Names().size(), fs::exists(path) ? 1u : 0u);

    // Cleared again so that the crash at step n starts from a free name too.
    fs::remove(path);
    EXPECT_EQ(RunInChild([&] {
                platform::ResetFileStepCount();
                platform::CrashAtFileStep(n, 86);
                platform::WriteNewFile(path, kBackup, 0600);
                return 0;
              }),
              86);
    EXPECT_EQ(fs::exists(path), n > named + 1);
    if (fs::exists(path)) {
      EXPECT_EQ(Contents(path), kBackup);
    }
    // A crashed child can't tidy up, so its scratch is cleared here before the names are counted.
    platform::RemoveDeadScratch(F.Path());
    EXPECT_EQ(F.Names().size(), fs::exists(path) ? 1u : 0u);
  }
}

TEST_F(NewFiles, MakesOneFolderAndSyncsItsParent) {
  std::vector<platform::TFileStepInfo> steps;
  platform::SetFileStepHook([&](const platform::TFileStepInfo& step) {
    steps.push_back(step);
    return 0;
  });
  platform::MakeNewDirectory(F.File("backups"));
  EXPECT_TRUE(fs::is_directory(F.File("backups")));
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].Kind, platform::fsMkdir);
  EXPECT_EQ(steps[1].Kind, platform::fsSyncFolder);
  // The new name is an entry in the parent, so the parent is what must be flushed.
  EXPECT_EQ(steps[1].Path, F.Path());
  // A missing parent is not made: that is MakeHostDirectory's business.
  EXPECT_THROW(platform::MakeNewDirectory(F.File("missing/backups")), EInputError);
}

}  // namespace
