// fix and undo through --image: the hives are written inside the volume with the host's discipline, checked
// with the ntfs-3g tools (ntfscat, ntfsfix) and hivex; a volume Windows left in use, a held image and an image
// changed underneath are refused; reading commands leave the image's bytes alone; and a run ended or failed at
// any write keeps the hive's old bytes on the volume, with the volume marked for a check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "RepairFixture.h"
#include "cli/BackupFolder.h"
#include "cli/FixCommand.h"
#include "cli/UndoCommand.h"
#include "inputs/hives/HiveTestData.h"
#include "inputs/image/NtfsFileSource.h"
#include "inputs/image/NtfsTestImage.h"
#include "inputs/image/NtfsVolume.h"
#include "inputs/image/WindowsTreeData.h"
#include "platform/Exception.h"
#include "platform/io/FileLock.h"
#include "platform/io/FileSeam.h"
#include "platform/io/HostFiles.h"
#include "platform/io/Sha256.h"
#include "tests/badinput/Command.h"

namespace {

namespace fs = std::filesystem;
using badinput::Regsweep;
using namespace cli;
using namespace platform;

const char* const kHive = "/Users/Bob/NTUSER.DAT";
// A name whose record cannot be read.
const char* const kUnreadable = "unreadable";

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Bytes by their SHA-256, so that a failure shows two short lines; empty bytes stay empty.
std::string Digest(const std::string& bytes) { return bytes.empty() ? "" : Sha256Hex(Sha256(bytes)); }

// What the volume in a disk image holds, seen by the ntfs-3g tools and by our reader, read-only; files by
// their digests.
struct TVolumeState {
  std::string Hive;                        // under its name, as ntfscat reads it; empty when the name is gone
  std::optional<std::string> Kept, Fresh;  // NAME.regsweep-old and NAME.regsweep-new
  bool Dirty = false;
  bool Consistent = false;  // ntfsfix -n
  // libntfs-3g opened it as it was. A run ended between the two copies of a mirrored record ($Volume's, when
  // its dirty flag changes) leaves $MFT and $MFTMirr apart, which the library refuses until ntfsfix (or
  // Windows' chkdsk) puts the mirror right; the rest is then read after ntfsfix.
  bool Opened = true;
};

class ImageRepair : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
    tree = imagetest::WriteWindowsTree("image-repair-tree");
    if (tree.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    scratch = hivetest::ScratchDirectory("image-repair");
    ASSERT_TRUE(imagetest::WriteWindowsVolume(tree, scratch + "/windows.vol"));
    pristine = scratch + "/pristine.img";
    ASSERT_TRUE(imagetest::WriteWindowsDisk(scratch + "/windows.vol", pristine));
    disk = scratch + "/disk.img";
    original = Digest(ReadHostFile(tree + kHive));
    Fresh();
  }
  void TearDown() override {
    SetFileStepHook({});
    if (!scratch.empty()) fs::remove_all(scratch);
  }

  // The disk image as it was built, again.
  void Fresh() { ASSERT_EQ(imagetest::Run("cp --sparse=always " + Quoted(pristine) + " " + Quoted(disk)), 0); }

  // The volume as a file of its own, for the tools.
  std::string Cut() {
    const std::string cut = scratch + "/cut.vol";
    EXPECT_EQ(imagetest::Run("dd if=" + Quoted(disk) + " of=" + Quoted(cut) +
                             " bs=1M skip=" + std::to_string(imagetest::kWindowsPartitionOffset >> 20) +
                             " count=" + std::to_string(imagetest::kTestVolumeSize >> 20) + " conv=sparse status=none"),
              0);
    return cut;
  }
  // A file of the volume as ntfscat reads it.
  std::string Cat(const std::string& path) {
    const std::string cut = Cut();
    std::string bytes = imagetest::Output("ntfscat -f " + Quoted(cut) + " " + Quoted(path) + " 2>/dev/null");
    fs::remove(cut);
    return bytes;
  }
  // A file of the tree the image was made from, as its digest.
  std::string TreeDigest(const std::string& path) const { return Digest(ReadHostFile(tree + path)); }

  TVolumeState State() {
    TVolumeState s;
    const std::string cut = Cut();
    s.Hive = Digest(imagetest::Output("ntfscat -f " + Quoted(cut) + " " + kHive + " 2>/dev/null"));
    s.Consistent = imagetest::Run("ntfsfix -n " + Quoted(cut) + " >/dev/null 2>&1") == 0;
    const auto open = [&] {
      return std::make_shared<TNtfsVolume>("cut", cut, 0, static_cast<int64_t>(imagetest::kTestVolumeSize), false);
    };
    std::shared_ptr<TNtfsVolume> volume;
    try {
      volume = open();
    } catch (const EInputError&) {
      s.Opened = false;
      EXPECT_EQ(imagetest::Run("ntfsfix " + Quoted(cut) + " >/dev/null 2>&1"), 0);
      volume = open();
      s.Hive = Digest(imagetest::Output("ntfscat -f " + Quoted(cut) + " " + kHive + " 2>/dev/null"));
    }
    s.Dirty = volume->Dirty();
    const TNtfsFileSource files(volume);
    for (auto [name, into] : {std::pair{"NTUSER.DAT.REGSWEEP-OLD", &s.Kept}, {"NTUSER.DAT.REGSWEEP-NEW", &s.Fresh}})
      if (const auto f = files.Find({"USERS", "BOB", name})) {
        try {
          *into = Digest(volume->ReadFile(f->Ref, name));
        } catch (const EInputError&) {
          *into = kUnreadable;
        }
      }
    fs::remove(cut);
    return s;
  }

  std::vector<TInput> Inputs() const { return {{TInput::ikImage, disk}, {TInput::ikUser, "bob"}}; }
  TExitStatus Fix(const std::string& backup, std::string* report = nullptr) {
    TFixOptions o;
    o.Inputs = Inputs();
    o.Categories = {"stRegistryIntegrity"};
    o.Backup = scratch + "/" + backup;
    std::ostringstream out, err;
    const TExitStatus status = RunFix(o, out, err);
    if (report) *report = out.str() + err.str();
    return status;
  }
  TExitStatus Undo(const std::string& backup) {
    TUndoOptions o;
    o.Inputs = Inputs();
    o.Backup = scratch + "/" + backup;
    std::ostringstream out, err;
    return RunUndo(o, out, err);
  }

  std::string tree, scratch, pristine, disk, original;
};

TEST_F(ImageRepair, FixThenUndoGiveBackTheOriginalBytesWithTheVolumeConsistentAfterEach) {
  // Three hives are repaired; Bob's UsrClass.dat is one Windows did not finish writing, so it is left alone.
  const std::vector<std::string> written = {"/Windows/System32/config/SOFTWARE", "/Windows/System32/config/SYSTEM",
                                            kHive};
  const auto fix = Regsweep({"fix", "--image", disk, "--user", "bob", "--backup", scratch + "/b1"});
  ASSERT_EQ(fix.Status, 1) << fix.Output.substr(0, 3000);
  for (const auto& w : written) {
    std::string shown = w;
    for (char& c : shown)
      if (c == '/') c = '\\';
    EXPECT_NE(fix.Output.find("Written: " + disk + "@2:" + shown), std::string::npos) << w;
  }
  EXPECT_NE(fix.Output.find("UsrClass.dat cannot be written"), std::string::npos);
  const TVolumeState after = State();
  EXPECT_TRUE(after.Consistent);
  EXPECT_FALSE(after.Dirty);
  EXPECT_FALSE(after.Kept || after.Fresh) << "names left beside the hive";
  for (const auto& w : written) {
    const std::string now = Cat(w);
    EXPECT_NE(Digest(now), TreeDigest(w)) << w << " was not changed";
    // hivex reads what was written.
    WriteHostFile(scratch + "/written.dat", now);
    EXPECT_EQ(imagetest::Run("hivexml " + Quoted(scratch + "/written.dat") + " >/dev/null 2>&1"), 0) << w;
  }
  EXPECT_EQ(Digest(Cat("/Users/Bob/AppData/Local/Microsoft/Windows/UsrClass.dat")),
            TreeDigest("/Users/Bob/AppData/Local/Microsoft/Windows/UsrClass.dat"));

  const auto undo = Regsweep({"undo", scratch + "/b1", "--image", disk, "--user", "bob"});
  ASSERT_EQ(undo.Status, 0) << undo.Output.substr(0, 3000);
  const TVolumeState undone = State();
  EXPECT_TRUE(undone.Consistent);
  EXPECT_FALSE(undone.Dirty);
  EXPECT_FALSE(undone.Kept || undone.Fresh);
  for (const auto& w : written) EXPECT_EQ(Digest(Cat(w)), TreeDigest(w)) << w << " is not its original bytes";
}

TEST_F(ImageRepair, ReadingCommandsAndADryRunLeaveTheImageBytesAlone) {
  const std::string before = Sha256Hex(Sha256(ReadHostFile(disk)));
  struct stat was {};
  ASSERT_EQ(::stat(disk.c_str(), &was), 0);
  const std::vector<std::vector<std::string>> commands = {{"scan", "--no-progress", "--image", disk, "--user", "bob"},
                                                          {"dump", "--image", disk},
                                                          {"export", "--image", disk, "--key", "Software"},
                                                          {"fix", "--dry-run", "--image", disk, "--user", "bob"}};
  for (const auto& args : commands) {
    const auto r = Regsweep(args);
    EXPECT_TRUE(r.Status == 0 || r.Status == 1) << args[0] << ": " << r.Output.substr(0, 1000);
    EXPECT_EQ(Sha256Hex(Sha256(ReadHostFile(disk))), before) << args[0] << " changed the image";
    struct stat now {};
    ASSERT_EQ(::stat(disk.c_str(), &now), 0);
    EXPECT_EQ(now.st_mtim.tv_sec, was.st_mtim.tv_sec) << args[0];
    EXPECT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec) << args[0];
  }
}

// What Windows leaves behind, and whether a repair may write over it.
struct TShutdown {
  const char* Name;
  std::string HiberfilStart;  // empty: no hiberfil.sys
  bool Dirty;
  bool Refused;
  const char* Says;
};

TEST_F(ImageRepair, VolumesWindowsLeftInUseAreRefusedSayingHowToRecover) {
  const std::vector<TShutdown> cases = {
      {"hibernated", "hibr", false, true, "hibernated"},
      {"hibernated, upper case", "HIBR", false, true, "hibernated"},
      {"dirty", "", true, true, "did not shut the volume down cleanly"},
      // A hibernation file whose saved session was resumed (Windows zeroes its start) holds nothing to lose.
      {"resumed", std::string(4, '\0'), false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string volume = scratch + "/state.vol";
    ASSERT_TRUE(imagetest::WriteWindowsVolume(tree, volume));
    {
      imagetest::TVolumeWriter writer(volume);
      if (!c.HiberfilStart.empty()) writer.AddFile("hiberfil.sys", c.HiberfilStart + std::string(8188, '\0'));
      if (c.Dirty) writer.SetDirty();
    }
    ASSERT_TRUE(imagetest::WriteWindowsDisk(volume, disk));
    const std::string before = Sha256Hex(Sha256(ReadHostFile(disk)));
    const std::string backup = scratch + "/backup-" + std::to_string(&c - cases.data());
    for (const bool dryRun : {true, false}) {
      std::vector<std::string> args = {"fix", "--image", disk, "--user", "bob", "--category", "stRegistryIntegrity"};
      if (dryRun)
        args.push_back("--dry-run");
      else
        args.insert(args.end(), {"--backup", backup});
      const auto r = Regsweep(args);
      if (c.Refused) {
        EXPECT_EQ(r.Status, 2) << r.Output.substr(0, 2000);
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << r.Output.substr(0, 2000);
        EXPECT_NE(r.Output.find("shut it down fully"), std::string::npos) << r.Output.substr(0, 2000);
        EXPECT_NE(r.Output.find(disk + "@2"), std::string::npos) << "names the image: " << r.Output.substr(0, 2000);
      } else {
        EXPECT_EQ(r.Status, 0) << r.Output.substr(0, 2000);
      }
    }
    if (c.Refused) {
      EXPECT_EQ(Sha256Hex(Sha256(ReadHostFile(disk))), before);
      EXPECT_FALSE(fs::exists(backup)) << "no backup is made for a refused repair";
    } else {
      EXPECT_NE(State().Hive, original);
    }
  }
}

TEST_F(ImageRepair, ASecondRunIsRefusedWhileTheImageIsHeld) {
  const std::string before = Sha256Hex(Sha256(ReadHostFile(disk)));
  {
    const TFileLock held(disk, "another regsweep fix");
    for (const bool dryRun : {false, true}) {
      std::vector<std::string> args = {"fix", "--image", disk, "--user", "bob"};
      if (dryRun)
        args.push_back("--dry-run");
      else
        args.insert(args.end(), {"--backup", scratch + "/held"});
      const auto r = Regsweep(args);
      EXPECT_EQ(r.Status, 2) << r.Output.substr(0, 2000);
      EXPECT_NE(r.Output.find("is being changed by another regsweep"), std::string::npos) << r.Output.substr(0, 2000);
      EXPECT_NE(r.Output.find("another regsweep fix"), std::string::npos) << "names the holder";
    }
  }
  EXPECT_EQ(Sha256Hex(Sha256(ReadHostFile(disk))), before);
  EXPECT_FALSE(fs::exists(scratch + "/held"));
  // Once it is let go, the same run goes through.
  EXPECT_EQ(Fix("after"), TExitStatus::Success);
}

TEST_F(ImageRepair, AnImageThisUserMayNotWriteIsRefused) {
  // Root may write a file without write permission, so root runs the command as nobody.
  std::string as;
  if (::geteuid() == 0) {
    if (imagetest::Run("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "running as root without setpriv";
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  ASSERT_EQ(::chmod(disk.c_str(), 0444), 0);
  const std::string before = Sha256Hex(Sha256(ReadHostFile(disk)));
  int status = -1;
  const std::string out =
      imagetest::Output(as + badinput::Quoted(REGSWEEP_EXE) + " fix --image " + Quoted(disk) + " --user bob --backup " +
                        Quoted(scratch + "/ro") + " 2>&1; echo \"status $?\"");
  std::sscanf(out.substr(out.rfind("status ")).c_str(), "status %d", &status);
  EXPECT_EQ(status, 2) << out.substr(0, 2000);
  EXPECT_NE(out.find(disk + ": cannot be opened for writing"), std::string::npos) << out.substr(0, 2000);
  EXPECT_FALSE(fs::exists(scratch + "/ro"));
  EXPECT_EQ(Sha256Hex(Sha256(ReadHostFile(disk))), before);
}

TEST_F(ImageRepair, AnImageChangedAfterItWasReadIsNotWritten) {
  // Another program writes the image while the backup is being made (its first step), after the hives were read.
  SetFileStepHook([&](const TFileStepInfo& info) {
    if (info.Kind == fsMkdir) {
      const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
      ::utimensat(AT_FDCWD, disk.c_str(), times, 0);
    }
    return 0;
  });
  std::string report;
  EXPECT_EQ(Fix("changed", &report), TExitStatus::Found) << report;
  SetFileStepHook({});
  EXPECT_NE(report.find("changed since it was read"), std::string::npos) << report;
  const TVolumeState s = State();
  EXPECT_EQ(s.Hive, original);
  EXPECT_FALSE(s.Dirty || s.Kept || s.Fresh);
}

// Each state a run cut short may leave: the hive's old bytes under its name, or the bytes the run wrote there
// (written: their digest, from the run's backup, empty when it made none), or (while the name moves) no hive
// under the name and the old bytes under the kept name. Whenever the old bytes are not under the name, the
// volume is marked for a check.
//
// A write that fails half done (an I/O error, a full disk) may tear the record of the file whose name was
// being changed; libntfs-3g keeps no journal to undo that. Then the original is the backup's copy, and the
// volume is marked for Windows to check: backup names the run's backup for that case, empty for a crash.
void ExpectNothingLost(const TVolumeState& s, const std::string& original, const std::string& written,
                       const std::string& when, const std::string& backup = "") {
  // The mirror of $Volume is written just after its record: a volume ended between them was being marked.
  if (!s.Opened) {
    EXPECT_FALSE(s.Consistent) << when;
  }
  if (s.Hive == original) return;
  if (!written.empty() && s.Hive == written) {
    EXPECT_TRUE(!s.Kept || *s.Kept == original) << when;
    return;
  }
  EXPECT_TRUE(s.Hive.empty()) << when << ": the hive is neither old nor new";
  EXPECT_TRUE(s.Dirty) << when << ": the volume is not marked for a check";
  if (!backup.empty() && (!s.Kept || *s.Kept == kUnreadable)) {
    const TBackupManifest m = ReadBackupManifest(backup);
    ASSERT_EQ(m.Hives.size(), 1u) << when;
    EXPECT_EQ(m.Hives[0].Sha256, original) << when;
    EXPECT_EQ(Digest(ReadBackupCopy(backup, m.Hives[0])), original) << when << ": the backup lost the original";
    return;
  }
  ASSERT_TRUE(s.Kept) << when << ": the name is gone and no old bytes are kept";
  EXPECT_EQ(*s.Kept, original) << when;
}

// The steps of a whole run, and what it writes: the crash and failure tests end or fail each of them.
class ImageRepairSteps : public ImageRepair {
 protected:
  void SetUp() override {
    ImageRepair::SetUp();
    if (IsSkipped()) return;
    ResetFileStepCount();
    ASSERT_EQ(Fix("clean"), TExitStatus::Success);
    steps = FileStepCount();
    ASSERT_EQ(State().Hive, Written("clean"));
    ASSERT_NE(Written("clean"), original);
    ASSERT_GT(steps, 10u);
  }
  // What a run wrote into the hive, by its backup; empty when it finished none.
  std::string Written(const std::string& backup) const {
    if (!fs::exists(scratch + "/" + backup + "/manifest.json")) return "";
    for (const auto& h : ReadBackupManifest(scratch + "/" + backup).Hives)
      if (h.File.ends_with("NTUSER.DAT")) return h.WrittenSha256;
    return "";
  }
  uint64_t steps = 0;
};

TEST_F(ImageRepairSteps, FixEndedAtEveryWriteKeepsTheOldBytes) {
  const auto written = [&](const std::string& backup) { return Written(backup); };
  for (uint64_t step = 1; step <= steps; ++step) {
    const std::string when = "ended at step " + std::to_string(step) + " of " + std::to_string(steps);
    const std::string crashed = "c" + std::to_string(step), rerun = "r" + std::to_string(step);
    SCOPED_TRACE(when);
    Fresh();
    EXPECT_EQ(repairtest::CrashedAt(step, [&] { return ExitCode(Fix(crashed)); }), 86) << when;
    const TVolumeState s = State();
    ExpectNothingLost(s, original, written(crashed), when);
    // A volume left marked is refused until Windows has checked it; one left clean is repaired by a rerun.
    std::string report;
    const TExitStatus again = Fix(rerun, &report);
    if (!s.Opened || s.Hive.empty()) {
      // Refused naming the image: the library cannot open the volume, or the hive's name is not there to load.
      EXPECT_EQ(again, TExitStatus::Failed) << when << ": " << report;
      EXPECT_NE(report.find(disk), std::string::npos) << when << ": " << report;
    } else if (s.Dirty) {
      EXPECT_EQ(again, TExitStatus::Failed) << when << ": " << report;
      EXPECT_NE(report.find("did not shut the volume down cleanly"), std::string::npos) << when << ": " << report;
    } else {
      EXPECT_EQ(again, TExitStatus::Success) << when << ": " << report;
      const std::string now = State().Hive;
      EXPECT_TRUE(now == written(rerun) || (written(rerun).empty() && now == s.Hive && now != original))
          << when << ": the rerun did not finish the repair";
    }
  }
}

TEST_F(ImageRepairSteps, FixFailingAtEveryWriteWithIoErrorsAndAFullDiskKeepsTheOldBytes) {
  const auto written = [&](const std::string& backup) { return Written(backup); };
  for (const int error : {EIO, ENOSPC}) {
    for (uint64_t step = 1; step <= steps; ++step) {
      const std::string when = std::string(error == EIO ? "EIO" : "ENOSPC") + " at step " + std::to_string(step);
      const std::string backup = "f" + std::to_string(error) + "-" + std::to_string(step);
      SCOPED_TRACE(when);
      Fresh();
      // In a child, so that a fault that ends the process is seen as such: every failure must end in a
      // message and an exit status, the child saying both before it ends.
      const std::string said = scratch + "/status";
      fs::remove(said);
      const pid_t pid = ::fork();
      if (pid == 0) {
        ResetFileStepCount();
        FailFileStep(step, error);
        std::string report;
        const int code = ExitCode(Fix(backup, &report));
        SetFileStepHook({});
        WriteHostFile(said, std::to_string(code) + "\n" + report);
        ::_exit(code);
      }
      int raw = 0;
      ::waitpid(pid, &raw, 0);
      EXPECT_TRUE(WIFEXITED(raw)) << when << ": ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
      EXPECT_TRUE(fs::exists(said)) << when << ": ended without a result, status " << WEXITSTATUS(raw);
      if (!WIFEXITED(raw) || !fs::exists(said)) continue;
      const std::string result = ReadHostFile(said);
      const int status = std::stoi(result);
      const std::string report = result.substr(result.find('\n') + 1);
      EXPECT_EQ(status, WEXITSTATUS(raw)) << when;
      const TVolumeState s = State();
      ExpectNothingLost(s, original, written(backup), when, scratch + "/" + backup);
      if (status == 0) {
        EXPECT_EQ(s.Hive, written(backup)) << when;
      } else {
        EXPECT_TRUE(status == 1 || status == 2) << when << ": " << status;
        EXPECT_NE(s.Hive, written(backup)) << when << ": a hive written is reported as not written";
        // Said as an error, or on the finding the hive's write was for, naming the image.
        EXPECT_TRUE(report.find("regsweep: ") != std::string::npos || report.find(disk + "@2:") != std::string::npos)
            << when << ": no message: " << report;
      }
      // A failure before the name began to move takes the new file back and leaves the volume as it was.
      if (s.Hive == original && !s.Kept) {
        EXPECT_FALSE(s.Fresh) << when;
        EXPECT_FALSE(s.Dirty) << when;
        EXPECT_TRUE(s.Consistent) << when;
      }
    }
  }
}

}  // namespace
