// Replacing a file: the original's owner, mode, extended attributes and symbolic links survive; a file
// changed since it was read is refused and kept; a failure or a crash at any step leaves the old bytes or
// the new, and no scratch file once the dead run's are cleared.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "FileTestFolder.h"
#include "platform/Exception.h"
#include "platform/io/FileReplace.h"
#include "platform/io/FileSeam.h"
#include "platform/io/FileSnapshot.h"
#include "platform/io/HostFiles.h"
#include "platform/io/ScratchCleanup.h"

namespace {
using namespace file_tests;
using platform::EInputError;

// Runs the two ways of overwriting a host file, ReplaceFile with a snapshot and WriteHostFile
// without one, on real files in a fresh folder. Most tests put kOld in place, write kNew, then
// compare the bytes, the metadata and the exact set of names, so that a leftover scratch file
// fails them. Errors, crashes and rival writers come in through the file step hook, which is
// shared state: TearDown clears it, and step numbers count from the last ResetFileStepCount. The
// two sweeps record the steps of one good run and then break each in turn, so they need a write to
// take the same steps every time.
const std::string kOld = "the hive as it was read\n";
// 44 bytes against 24 in kOld, with the first 15 in common, so a write cut short or laid over the
// old bytes equals neither string.
const std::string kNew = "the hive as it is repaired, a little longer\n";

// An owner other than the test's, when the test may give one.
constexpr uid_t kOtherUid = 4242;
constexpr gid_t kOtherGid = 4343;

class FileReplace : public ::testing::Test {
 protected:
  // The hooks outlive a test body, and some hold references to its locals, so they must go before
  // anything else writes through the seam. This also covers a test that an ASSERT ends early.
  void TearDown() override {
    platform::SetFileStepHook({});
    platform::SetHostWriteHook({});
  }

  // A private file as a hive is kept: mode 0600, another owner (when we are root), a user attribute
  // (when the file system keeps them).
  std::string PrivateFile(const std::string& name) {
    const std::string path = F.Put(name, kOld);
    // The mode a new file gets depends on the umask, so it is set outright for
    // ExpectPrivateFileKept to compare with.
    EXPECT_EQ(::chmod(path.c_str(), 0600), 0);
    if (::geteuid() == 0) {
      EXPECT_EQ(::chown(path.c_str(), kOtherUid, kOtherGid), 0);
    }
    // Flags of 0 create or replace the attribute, so a test may call this again for the same name,
    // as the writer loops do. The length 4 leaves out the closing null.
    if (Xattrs) {
      EXPECT_EQ(::setxattr(path.c_str(), "user.origin", "kept", 4, 0), 0);
    }
    return path;
  }

  // The ASSERT in here ends only this helper, not the test that called it.
  void ExpectPrivateFileKept(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link left at the path fails the regular file
    // check instead of passing for its target.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The mask drops the file type and keeps the permission and set-id bits: 0100600 becomes 0600.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    if (::geteuid() == 0) {
      EXPECT_EQ(st.st_uid, kOtherUid);
      EXPECT_EQ(st.st_gid, kOtherGid);
    }
    if (Xattrs) {
      EXPECT_EQ(Xattr(path, "user.origin"), "kept");
    }
  }

  TTestFolder F;
  // Members are initialised in the order they are declared, so this must stay below F: the probe
  // needs the folder. It removes its own file, which keeps Names exact.
  const bool Xattrs = KeepsUserXattrs(F.Path());
};

TEST_F(FileReplace, KeepsModeOwnerAndExtendedAttributes) {
  if (!Xattrs) std::cout << "[ note ] the build folder's file system keeps no user.* attributes: not checked\n";
  if (::geteuid() != 0) std::cout << "[ note ] not root: a change of owner is not checked\n";
  const std::string snapped = PrivateFile("snapped.dat");
  platform::ReplaceFile(platform::ReadSnapshot(snapped), kNew);
  EXPECT_EQ(Contents(snapped), kNew);
  ExpectPrivateFileKept(snapped);

  // Files written without a snapshot keep them just the same.
  const std::string written = PrivateFile("written.dat");
  platform::WriteHostFile(written, kNew);
  EXPECT_EQ(Contents(written), kNew);
  ExpectPrivateFileKept(written);
  EXPECT_EQ(F.Names(), (std::set<std::string>{"snapped.dat", "written.dat"}));
}

TEST_F(FileReplace, WritesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  fs::create_directories(F.File("real"));
  F.Put("real/hive", kOld);
  // A relative target is resolved from the link's own folder, so this works whatever the working
  // directory is.
  fs::create_symlink("real/hive", F.File("via-link"));
  fs::create_symlink("via-link", F.File("via-two-links"));

  // The path leads through via-two-links and via-link to real/hive. A rename onto the path as
  // given would put a regular file where the first link was.
  platform::ReplaceFile(platform::ReadSnapshot(F.File("via-two-links")), kNew);
  EXPECT_TRUE(fs::is_symlink(F.File("via-link")));
  EXPECT_TRUE(fs::is_symlink(F.File("via-two-links")));
  EXPECT_EQ(fs::read_symlink(F.File("via-link")), "real/hive");
  EXPECT_EQ(Contents(F.File("real/hive")), kNew);

  platform::WriteHostFile(F.File("via-link"), "third");
  EXPECT_TRUE(fs::is_symlink(F.File("via-link")));
  EXPECT_EQ(Contents(F.File("real/hive")), "third");

  // A link to nothing yet: the file is made where it leads.
  fs::create_symlink("real/later", F.File("to-later"));
  platform::WriteHostFile(F.File("to-later"), "later");
  EXPECT_TRUE(fs::is_symlink(F.File("to-later")));
  EXPECT_EQ(Contents(F.File("real/later")), "later");
  // Looks in the target's folder, where scratch left beside the real file would show.
  EXPECT_EQ(F.Names("real"), (std::set<std::string>{"hive", "later"}));
}

// How another writer changes the file after it was read.
struct TChange {
  const char* Name;
  // Takes the folder as well as the path, because one change needs a second file.
  std::function<void(TTestFolder&, const std::string&)> Apply;
};

// The cases differ in what gives them away: a new size, new bytes under the old size and time,
// another inode with equal bytes, or no file at all. A check of only one of these would let some
// case through.
const std::vector<TChange>& Changes() {
  static const std::vector<TChange> changes = {
      {"appended", [](TTestFolder&, const std::string& p) { std::ofstream(p, std::ios::app) << "more"; }},
      {"same size rewritten, time put back",
       [](TTestFolder&, const std::string& p) {
         // Read before the write, which moves the times that are put back below.
         struct stat st {};
         ::stat(p.c_str(), &st);
         std::string other = kOld;
         other[0] = 'T';
         // Opening for both reading and writing does not truncate, so the inode and the size stay
         // and only the first byte changes, from t to T.
         std::ofstream(p, std::ios::binary | std::ios::in | std::ios::out) << other;
         // utimensat takes the access time first, then the modification time. Afterwards size,
         // inode and modification time match the snapshot again, and the bytes do not.
         const struct timespec times[2] = {st.st_atim, st.st_mtim};
         ::utimensat(AT_FDCWD, p.c_str(), times, 0);
       }},
      {"replaced by another file with the same bytes",
       [](TTestFolder& f, const std::string& p) {
         // Both files exist at once before the rename, so their inode numbers must differ.
         f.Put("other", kOld);
         fs::rename(f.File("other"), p);
       }},
      {"removed", [](TTestFolder&, const std::string& p) { fs::remove(p); }},
  };
  return changes;
}

TEST_F(FileReplace, RefusesAFileChangedSinceItWasReadAndKeepsIt) {
  for (const TChange& change : Changes()) {
    SCOPED_TRACE(change.Name);
    const std::string path = F.Put("hive", kOld);
    const platform::TFileSnapshot was = platform::ReadSnapshot(path);
    change.Apply(F, path);
    // Taken after the change: a refusal has to keep the other writer's version, not bring back
    // kOld.
    const std::string after = fs::exists(path) ? Contents(path) : "<removed>";
    try {
      platform::ReplaceFile(was, kNew);
      ADD_FAILURE() << "replaced a changed file";
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, path);
      EXPECT_NE(e.What.find("changed since it was read"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::exists(path) ? Contents(path) : "<removed>", after);
    // A removed file must not be made again, so that case ends with an empty folder.
    EXPECT_EQ(F.Names(), fs::exists(path) ? std::set<std::string>{"hive"} : std::set<std::string>{});
  }
}

TEST_F(FileReplace, RefusesAFileChangedWhileTheNewOneIsWritten) {
  const std::string path = F.Put("hive", kOld);
  const platform::TFileSnapshot was = platform::ReadSnapshot(path);
  // The other writer strikes after the first check, while the new file is being flushed.
  platform::SetFileStepHook([&](const platform::TFileStepInfo& step) {
    // Returning 0 lets the step go on. The append leaves kOld plus "theirs" at the path, which
    // only another check between this flush and the rename can notice.
    if (step.Kind == platform::fsSyncFile) std::ofstream(path, std::ios::app) << "theirs";
    return 0;
  });
  EXPECT_THROW(platform::ReplaceFile(was, kNew), EInputError);
  EXPECT_EQ(Contents(path), kOld + "theirs");
  EXPECT_EQ(F.Names(), std::set<std::string>{"hive"});
}

TEST_F(FileReplace, SyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
  const std::string path = PrivateFile("hive");
  const platform::TFileSnapshot was = platform::ReadSnapshot(path);
  std::vector<platform::TFileStep> steps;
  platform::SetFileStepHook([&](const platform::TFileStepInfo& step) {
    steps.push_back(step.Kind);
    return 0;
  });
  platform::ReplaceFile(was, kNew);
  // A kind that never came gives steps.size(), which is why the rename is asserted first. After
  // that, a missing flush or chmod also fails its comparison, being no smaller than the rename's
  // index.
  const auto at = [&](platform::TFileStep kind) { return std::find(steps.begin(), steps.end(), kind) - steps.begin(); };
  ASSERT_LT(at(platform::fsRename), static_cast<long>(steps.size()));
  // Renaming before the bytes are flushed could leave the name on an empty or partial file after a
  // power loss.
  EXPECT_LT(at(platform::fsSyncFile), at(platform::fsRename));
  EXPECT_LT(at(platform::fsChmod), at(platform::fsRename));
  // The rename is itself a change to the folder, and lasts through a power loss once the folder is
  // flushed.
  EXPECT_EQ(steps.back(), platform::fsSyncFolder);
  if (::geteuid() == 0) {
    // A change of owner can clear set-id bits, so the mode has to be set after it.
    EXPECT_LT(at(platform::fsChown), at(platform::fsChmod));
  }
}

// Each way of writing the file, from the same old bytes to the same new ones.
struct TWriter {
  const char* Name;
  std::function<void(const std::string&)> Write;
};

// The ReplaceFile entry takes a new snapshot on each call, so the sweeps can put the old bytes
// back and write again without being refused as changed.
const std::vector<TWriter>& Writers() {
  static const std::vector<TWriter> writers = {
      {"ReplaceFile", [](const std::string& p) { platform::ReplaceFile(platform::ReadSnapshot(p), kNew); }},
      {"WriteHostFile", [](const std::string& p) { platform::WriteHostFile(p, kNew); }},
  };
  return writers;
}

// The kinds of the steps a write takes, in order.
std::vector<platform::TFileStep> StepsOf(const std::function<void()>& write) {
  std::vector<platform::TFileStep> steps;
  platform::SetFileStepHook([&](const platform::TFileStepInfo& step) {
    steps.push_back(step.Kind);
    return 0;
  });
  // This is a real write: the file holds the new bytes afterwards, and a sweep must put kOld back
  // before each try.
  write();
  platform::SetFileStepHook({});
  return steps;
}

TEST_F(FileReplace, AFailureAtAnyStepLeavesTheOldBytesOrTheNewAndNoScratch) {
  for (const TWriter& writer : Writers()) {
    const std::string path = PrivateFile("hive");
    const auto steps = StepsOf([&] { writer.Write(path); });
    // An index from 0, while steps are numbered from 1, so the rename is step rename + 1.
    const size_t rename = std::find(steps.begin(), steps.end(), platform::fsRename) - steps.begin();
    ASSERT_LT(rename, steps.size()) << writer.Name;
    for (const int error : {EIO, ENOSPC}) {
      for (size_t n = 1; n <= steps.size(); ++n) {
        SCOPED_TRACE(std::string(writer.Name) + " failing step " + std::to_string(n) + " (" +
                     platform::FileStepName(steps[n - 1]) + ") with " + std::strerror(error));
        // Put keeps the inode, and with it the owner, mode and attribute. It writes past the seam,
        // so it adds no steps.
        F.Put("hive", kOld);
        platform::ResetFileStepCount();
        platform::FailFileStep(n, error);
        try {
          writer.Write(path);
          ADD_FAILURE() << "the failure was not reported";
        } catch (const EInputError& e) {
          EXPECT_EQ(e.Source, path);
          EXPECT_NE(e.What.find(std::strerror(error)), std::string::npos) << e.what();
        }
        platform::SetFileStepHook({});
        // With the rename at index 3, failing steps 1 to 4 keeps the old bytes, as a failed rename
        // changes nothing. Failing step 5 comes after the new bytes have the name, yet is still
        // reported.
        EXPECT_EQ(Contents(path), n <= rename + 1 ? kOld : kNew);
        ExpectPrivateFileKept(path);
        EXPECT_EQ(F.Names(), std::set<std::string>{"hive"});
      }
    }
  }
}

TEST_F(FileReplace, ACrashAtAnyStepLeavesTheOldBytesOrTheNewAndScratchThatIsCleared) {
  for (const TWriter& writer : Writers()) {
    const std::string path = PrivateFile("hive");
    const auto steps = StepsOf([&] { writer.Write(path); });
    const size_t rename = std::find(steps.begin(), steps.end(), platform::fsRename) - steps.begin();
    for (size_t n = 1; n <= steps.size(); ++n) {
      SCOPED_TRACE(std::string(writer.Name) + " crashing at step " + std::to_string(n) + " (" +
                   platform::FileStepName(steps[n - 1]) + ")");
      F.Put("hive", kOld);
      const int status = RunInChild([&] {
        // Set inside the child, so the parent's count and hook stay as they were.
        platform::ResetFileStepCount();
        // 86 can't be mistaken for 0, a write that finished, or 100, a body that threw.
        platform::CrashAtFileStep(n, 86);
        writer.Write(path);
        return 0;
      });
      EXPECT_EQ(status, 86);
      EXPECT_EQ(Contents(path), n <= rename + 1 ? kOld : kNew);
      ExpectPrivateFileKept(path);
      // A crash after the scratch file was made leaves it; the next run clears it, and only it.
      const size_t left = F.Names().size() - 1;
      // Everything but the hive itself should go: nothing when the crash came before the scratch
      // was made or after the rename. RunInChild has waited for the child, so its writer is gone.
      EXPECT_EQ(platform::RemoveDeadScratch(F.Path()), left);
      EXPECT_EQ(F.Names(), std::set<std::string>{"hive"});
    }
  }
}

TEST_F(FileReplace, AReadOnlyFolderIsRefusedWithItsName) {
  const std::string path = F.Put("hive", kOld);
  const platform::TFileSnapshot was = platform::ReadSnapshot(path);
  // As the system says it for a read-only mount:
  platform::FailFileStep(platform::FileStepCount() + 1, EROFS);
  try {
    platform::ReplaceFile(was, kNew);
    ADD_FAILURE() << "wrote into a read-only folder";
  } catch (const EInputError& e) {
    EXPECT_NE(e.What.find(F.Path()), std::string::npos) << e.what();
    EXPECT_NE(e.What.find(std::strerror(EROFS)), std::string::npos) << e.what();
  }
  // The second half needs the system's own refusal, and a forked child would inherit a failure
  // still set here.
  platform::SetFileStepHook({});

  // and for a folder we may not write: root may write anywhere, so the child gives up root first.
  fs::permissions(F.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const int status = RunInChild([&] {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Giving up root can't be undone, hence the child.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
    for (const auto& write : {std::function<void()>([&] { platform::ReplaceFile(was, kNew); }),
                              std::function<void()>([&] { platform::WriteHostFile(path, kNew); })}) {
      try {
        write();
        return 1;
      } catch (const EInputError& e) {
        if (e.What.find("folder " + F.Path()) == std::string::npos) return 2;
      }
    }
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: written, 2: message without the folder, 3: could not give up root";
  // The folder still allows reading and searching, which is enough for these checks. TTestFolder
  // gives the owner's rights back before it deletes the folder.
  EXPECT_EQ(Contents(path), kOld);
  EXPECT_EQ(F.Names(), std::set<std::string>{"hive"});
}

TEST_F(FileReplace, RefusesWhatIsNoRegularFile) {
  fs::create_directories(F.File("folder"));
  EXPECT_THROW(platform::WriteHostFile(F.File("folder"), kNew), EInputError);
  EXPECT_THROW(platform::ReadSnapshot(F.File("folder")), EInputError);
  ASSERT_EQ(::mkfifo(F.File("pipe").c_str(), 0600), 0);
  // Opening a pipe for writing waits for a reader, and there is none, so the type has to be looked
  // at before such an open.
  EXPECT_THROW(platform::WriteHostFile(F.File("pipe"), kNew), EInputError);
  EXPECT_EQ(F.Names(), (std::set<std::string>{"folder", "pipe"}));
  EXPECT_TRUE(fs::is_fifo(F.File("pipe")));
}

}  // namespace
