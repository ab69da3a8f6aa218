// fix and undo stopped at every step that writes, syncs, renames or removes (the process ended there, as a
// crash or a power cut would, or the step failed with an I/O error or a full disk): every hive is its old
// content or its new, the backup is complete whenever any hive changed, and a rerun finishes the job.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "HiveTestData.h"
#include "RepairFixture.h"
#include "cli/BackupFolder.h"
#include "cli/FixCommand.h"
#include "cli/UndoCommand.h"
#include "platform/io/FileSeam.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegData.h"

using namespace cli;
using namespace platform;
using repairtest::Finding;

namespace {

namespace fs = std::filesystem;

class RepairCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = hivetest::ScratchDirectory("repair-crash");
    const std::string user = hivetest::SharedHive("NTUSER.DAT");
    if (user.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    fs::create_directories(dir + "/pristine");
    fs::copy_file(user, dir + "/pristine/NTUSER.DAT");
    ASSERT_TRUE(hivetest::WriteTestHive(
        dir + "/pristine/SYSTEM",
        {{"Select", {{"Current", REG_DWORD, DwordRegData(1)}}},
         {"ControlSet001\\Services\\Gone", {{"ImagePath", REG_EXPAND_SZ, hivetest::Utf16z("gone.sys")}}},
         {"ControlSet001\\Services\\Kept", {}}}));
    hives = {dir + "/hives/NTUSER.DAT", dir + "/hives/SYSTEM"};
    inputs = {{TInput::ikHive, "HKCU=" + hives[0]},
              {TInput::ikHive, "HKLM\\SYSTEM=" + hives[1]},
              {TInput::ikFiles, dir + "/files.txt"}};
    WriteHostFile(dir + "/files.txt", "C:\\Windows\\\n");
    Fresh();
    for (const auto& h : hives) original.push_back(Hive(h));
    findings = repairtest::Scanned(inputs, {Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER",
                                                    "\\Control Panel\\Desktop", "etValueNameDelete", "CaretWidth"),
                                            Finding("stWindowsServices", "HKEY_LOCAL_MACHINE",
                                                    "\\SYSTEM\\CurrentControlSet\\Services\\Gone", "etKeyDelete")});
    WriteHostFile(dir + "/findings.jsonl", findings);
    // The outcome of a run that nothing stops.
    ResetFileStepCount();
    ASSERT_EQ(Fix("clean"), TExitStatus::Success);
    fixSteps = FileStepCount();
    for (const auto& h : hives) repaired.push_back(Hive(h));
    ASSERT_NE(repaired, original);
  }
  void TearDown() override { SetFileStepHook({}); }

  // The hives as they were before any run.
  void Fresh() {
    fs::remove_all(dir + "/hives");
    fs::create_directories(dir + "/hives");
    for (const char* n : {"NTUSER.DAT", "SYSTEM"}) fs::copy_file(dir + "/pristine/" + n, dir + "/hives/" + n);
  }
  std::string Hive(const std::string& file) {
    const size_t i = file == hives[0] ? 0 : 1;
    return repairtest::Dump({inputs[i]});
  }
  TExitStatus Fix(const std::string& backup, bool force = false) {
    TFixOptions o;
    o.Inputs = inputs;
    o.Findings = dir + "/findings.jsonl";
    o.Backup = dir + "/" + backup;
    o.Force = force;
    std::ostringstream out, err;
    return RunFix(o, out, err);
  }
  TExitStatus Undo(const std::string& backup) {
    TUndoOptions o;
    o.Backup = dir + "/" + backup;
    o.Inputs = inputs;
    std::ostringstream out, err;
    return RunUndo(o, out, err);
  }
  // Each hive is either what it was before or what a whole run makes of it; returns which changed.
  std::vector<bool> OldOrNew(const std::vector<std::string>& before, const std::vector<std::string>& after,
                             const std::string& when) {
    std::vector<bool> changed;
    for (size_t i = 0; i < hives.size(); ++i) {
      const std::string now = Hive(hives[i]);
      EXPECT_TRUE(now == before[i] || now == after[i]) << hives[i] << " is neither old nor new " << when;
      changed.push_back(now == after[i]);
    }
    return changed;
  }
  void NoScratchLeft(const std::string& when) {
    for (const auto& e : fs::directory_iterator(dir + "/hives"))
      EXPECT_EQ(e.path().filename().string().find("regsweep-tmp"), std::string::npos) << e.path() << " " << when;
  }
  // A backup that lists every hive it saved, each copy whole.
  void BackupComplete(const std::string& backup, const std::string& when) {
    const TBackupManifest m = ReadBackupManifest(dir + "/" + backup);
    EXPECT_EQ(m.Hives.size(), hives.size()) << when;
    for (const auto& h : m.Hives) EXPECT_NO_THROW(ReadBackupCopy(dir + "/" + backup, h)) << when;
  }

  std::string dir, findings;
  std::vector<std::string> hives, original, repaired;
  std::vector<TInput> inputs;
  uint64_t fixSteps = 0;
};

}  // namespace

TEST_F(RepairCrash, FixStoppedAtEveryStepLosesNothingAndARerunFinishes) {
  ASSERT_GT(fixSteps, 10u);
  for (uint64_t step = 1; step <= fixSteps; ++step) {
    const std::string when = "after a crash at step " + std::to_string(step);
    Fresh();
    EXPECT_EQ(repairtest::CrashedAt(step, [&] { return ExitCode(Fix("b" + std::to_string(step))); }), 86) << when;
    const auto changed = OldOrNew(original, repaired, when);
    const bool any = std::find(changed.begin(), changed.end(), true) != changed.end();
    if (any) BackupComplete("b" + std::to_string(step), when);
    // The rerun: a new backup, and the report forced past hives that already changed.
    EXPECT_EQ(Fix("rerun" + std::to_string(step), true), TExitStatus::Success) << when;
    OldOrNew(repaired, repaired, when + " and a rerun");
    NoScratchLeft(when);
    // Undo of the crashed run's backup, then of the rerun's, gives back the original.
    if (any) {
      EXPECT_LE(Undo("b" + std::to_string(step)), TExitStatus::Found) << when;
    }
    if (fs::exists(dir + "/rerun" + std::to_string(step) + "/manifest.json")) Undo("rerun" + std::to_string(step));
    OldOrNew(original, original, when + ", a rerun and undo");
  }
}

TEST_F(RepairCrash, FixFailingAtEveryStepWithIoErrorsAndAFullDisk) {
  for (const int error : {EIO, ENOSPC}) {
    for (uint64_t step = 1; step <= fixSteps; ++step) {
      const std::string when = std::string(error == EIO ? "EIO" : "ENOSPC") + " at step " + std::to_string(step);
      Fresh();
      const std::string backup = "f" + std::to_string(error) + "-" + std::to_string(step);
      ResetFileStepCount();
      FailFileStep(step, error);
      const TExitStatus status = Fix(backup);
      SetFileStepHook({});
      EXPECT_TRUE(status == TExitStatus::Success || status == TExitStatus::Found || status == TExitStatus::Failed)
          << when;
      const auto changed = OldOrNew(original, repaired, when);
      const bool any = std::find(changed.begin(), changed.end(), true) != changed.end();
      if (any) BackupComplete(backup, when);
      if (status == TExitStatus::Failed) {
        EXPECT_FALSE(any) << when << ": status 2 says nothing changed";
      }
      NoScratchLeft(when);
    }
  }
}

TEST_F(RepairCrash, UndoStoppedAtEveryStepLosesNothingAndARerunFinishes) {
  // SetUp left the hives repaired, with the backup "clean".
  ResetFileStepCount();
  ASSERT_EQ(Undo("clean"), TExitStatus::Success);
  const uint64_t undoSteps = FileStepCount();
  ASSERT_GT(undoSteps, 4u);
  const auto pristine = [&] {
    for (const auto& h : hives) {
      const std::string name = fs::path(h).filename().string();
      EXPECT_EQ(ReadHostFile(h), ReadHostFile(dir + "/pristine/" + name)) << h;
    }
  };
  pristine();
  for (uint64_t step = 1; step <= undoSteps; ++step) {
    const std::string when = "undo crashed at step " + std::to_string(step);
    Fresh();
    ASSERT_EQ(Fix("u" + std::to_string(step)), TExitStatus::Success) << when;
    EXPECT_EQ(repairtest::CrashedAt(step, [&] { return ExitCode(Undo("u" + std::to_string(step))); }), 86) << when;
    OldOrNew(repaired, original, when);
    EXPECT_EQ(Undo("u" + std::to_string(step)), TExitStatus::Success) << when;
    pristine();
    NoScratchLeft(when);
  }
}
