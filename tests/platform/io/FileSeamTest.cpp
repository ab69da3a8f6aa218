// The file seam: every change is a numbered step with its kind and path; a hook fails the chosen one with
// the chosen error, or ends the process there.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "FileTestFolder.h"
#include "platform/Exception.h"
#include "platform/io/FileSeam.h"
#include "platform/io/HostFiles.h"
#include "platform/io/NewFiles.h"

namespace {
using namespace file_tests;

// Checks the seam itself by running WriteHostFile and MakeHostDirectory with hooks that record,
// fail or crash at a step. A hook sees each step's number, kind and path, and returns 0 to let it
// run or an error number to fail it. The tests that pick a step by number reset the count first
// and rely on a new file taking exactly five steps, the order the first test pins down.
class FileSeam : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetFileStepHook({}); }
  TTestFolder F;
};

TEST_F(FileSeam, NumbersEveryStepWithItsKindAndPath) {
  std::vector<platform::TFileStepInfo> steps;
  platform::SetFileStepHook([&](const platform::TFileStepInfo& step) {
    steps.push_back(step);
    return 0;
  });
  platform::ResetFileStepCount();
  platform::WriteHostFile(F.File("a.txt"), "bytes");
  ASSERT_EQ(platform::FileStepCount(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].Number, i + 1);
  // A new file: made, written, flushed, renamed into place, its folder flushed.
  const std::vector<platform::TFileStep> kinds = {platform::fsOpen, platform::fsWrite, platform::fsSyncFile,
                                                  platform::fsRename, platform::fsSyncFolder};
  std::vector<platform::TFileStep> seen;
  for (const auto& s : steps) seen.push_back(s.Kind);
  EXPECT_EQ(seen, kinds);
  // rfind from position 0 asks whether the path starts with this text: the scratch file lies in
  // the target's own folder, under a dotted name.
  EXPECT_EQ(steps[0].Path.rfind(F.Path() + "/.a.txt.regsweep-tmp.", 0), 0u) << steps[0].Path;
  // A rename is reported by the name it gives, not by the scratch file it takes.
  EXPECT_EQ(steps[3].Path, F.File("a.txt"));
  EXPECT_EQ(steps[4].Path, F.Path());
}

TEST_F(FileSeam, FailsTheChosenStepWithTheChosenError) {
  for (const int error : {EIO, ENOSPC, EACCES, EROFS, EDQUOT}) {
    // 5 is the number of steps for a new file, so the last round fails the folder's flush.
    for (uint64_t n = 1; n <= 5; ++n) {
      SCOPED_TRACE(std::string(std::strerror(error)) + " at step " + std::to_string(n));
      platform::ResetFileStepCount();
      platform::FailFileStep(n, error);
      try {
        platform::WriteHostFile(F.File("b.txt"), "bytes");
        ADD_FAILURE() << "no failure";
      } catch (const platform::EInputError& e) {
        EXPECT_NE(e.What.find(std::strerror(error)), std::string::npos) << e.what();
      }
      // A scratch file that was made but not renamed is removed, through the seam too.
      EXPECT_EQ(platform::FileStepCount(), n >= 2 && n <= 4 ? n + 1 : n);
      platform::SetFileStepHook({});
      // Round 5 leaves the file in place. The next round must start without it to be a new file
      // again, with the same five steps.
      fs::remove(F.File("b.txt"));
    }
  }
}

TEST_F(FileSeam, ACrashEndsTheProcessAtTheStepBeforeItRuns) {
  const std::string path = F.File("c.txt");
  EXPECT_EQ(RunInChild([&] {
              platform::ResetFileStepCount();
              platform::CrashAtFileStep(4, 77);  // the rename
              platform::WriteHostFile(path, "bytes");
              return 0;
            }),
            77);
  EXPECT_FALSE(fs::exists(path));
  // Asserted, since the next line reads the first name and an empty set has none.
  ASSERT_EQ(F.Names().size(), 1u);
  const std::string scratch = *F.Names().begin();
  // The scratch is whole because writing and flushing come before the rename.
  EXPECT_EQ(Contents(F.File(scratch)), "bytes");
}

TEST_F(FileSeam, TheOlderWriteHookStillFailsAWriteAndKeepsTheFile) {
  platform::WriteHostFile(F.File("d.txt"), "previous");
  platform::SetHostWriteHook([](const std::string&, std::string_view) { return false; });
  EXPECT_THROW(platform::WriteHostFile(F.File("d.txt"), "next"), platform::EInputError);
  // TearDown here clears only the step hook, so this one has to be cleared in the test.
  platform::SetHostWriteHook({});
  EXPECT_EQ(Contents(F.File("d.txt")), "previous");
  EXPECT_EQ(F.Names(), std::set<std::string>{"d.txt"});
}

TEST_F(FileSeam, MakingFoldersGoesThroughTheSeam) {
  std::vector<platform::TFileStepInfo> steps;
  platform::SetFileStepHook([&](const platform::TFileStepInfo& step) {
    steps.push_back(step);
    // Chosen by path, not number: a is made, a/b is refused and a/b/c is not tried, which gives
    // two steps.
    return step.Path == F.File("a/b") ? EACCES : 0;
  });
  EXPECT_THROW(platform::MakeHostDirectory(F.File("a/b/c")), platform::EInputError);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].Kind, platform::fsMkdir);
  EXPECT_EQ(steps[0].Path, F.File("a"));
  // Listing a missing folder throws, so this also shows that a was really made.
  EXPECT_EQ(F.Names("a"), std::set<std::string>{});
}

}  // namespace
