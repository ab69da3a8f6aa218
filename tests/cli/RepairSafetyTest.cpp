// What fix and undo must never do, as a user would try it: write over an input or a backup, repair a
// report of other inputs or an entry changed since the scan, lose a change made by someone else, give back
// less than the original bytes, or write a hive another reader takes differently.
#include <gtest/gtest.h>
#include <hivex.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "HiveTestData.h"
#include "RepairFixture.h"
#include "cli/FixCommand.h"
#include "cli/UndoCommand.h"
#include "inputs/hives/HiveImage.h"
#include "platform/io/FileLock.h"
#include "platform/io/FileSeam.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegData.h"

using namespace cli;
using namespace platform;
using repairtest::Finding;

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) { return ReadHostFile(path); }

class RepairSafety : public ::testing::Test {
 protected:
  void SetUp() override { dir = hivetest::ScratchDirectory("repair-safety"); }
  void TearDown() override { SetFileStepHook({}); }

  // A copy of a shared hive in the scratch folder; empty (the test skips) without the shared data.
  std::string Hive(const std::string& name) {
    const std::string shared = hivetest::SharedHive(name);
    if (shared.empty()) return {};
    const std::string to = Path(name);
    fs::copy_file(shared, to, fs::copy_options::overwrite_existing);
    return to;
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) {
    WriteHostFile(Path(name), text);
    return Path(name);
  }
  TExitStatus Fix(const TFixOptions& o) {
    out.str("");
    err.str("");
    return RunFix(o, out, err);
  }
  TExitStatus Undo(const TUndoOptions& o) {
    out.str("");
    err.str("");
    return RunUndo(o, out, err);
  }
  // Findings of HKCU's "Control Panel\Desktop" values on the shared NTUSER.DAT.
  TFixOptions UserFix(const std::string& hive, const std::vector<std::string>& values) {
    TFixOptions o;
    o.Inputs = {{TInput::ikHive, "HKCU=" + hive}, {TInput::ikFiles, Write("files.txt", "C:\\Windows\\\n")}};
    std::vector<TFindingFields> f;
    for (const auto& v : values)
      f.push_back(
          Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Control Panel\\Desktop", "etValueNameDelete", v));
    o.Findings = Write("findings.jsonl", repairtest::Scanned(o.Inputs, f));
    o.Backup = Path("backup");
    return o;
  }

  std::string dir;
  std::ostringstream out, err;
};

}  // namespace

#define NEED(x) \
  if ((x).empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA

// 1 to 4: a destination that is an input, the other destination or an earlier backup is refused before
// anything is written, and the hive keeps every byte.
TEST_F(RepairSafety, DestinationsThatAreInputsOrBackupsAreRefused) {
  const std::string hive = Hive("NTUSER.DAT");
  NEED(hive);
  const std::string before = Bytes(hive);
  fs::create_symlink(hive, Path("link-to-hive"));
  fs::create_hard_link(hive, Path("hard-link-to-hive"));
  struct TCase {
    const char* Name;
    std::function<void(TFixOptions&)> Set;
    const char* Says;
  };
  const TCase cases[] = {
      {"backup is the hive", [&](TFixOptions& o) { o.Backup = hive; }, "backup path exists"},
      {"backup is the findings", [&](TFixOptions& o) { o.Backup = o.Findings; }, "backup path exists"},
      {"out is the hive", [&](TFixOptions& o) { o.Out = hive; }, "it is the hive"},
      {"out through a symbolic link", [&](TFixOptions& o) { o.Out = Path("link-to-hive"); }, "it is the hive"},
      {"out through a hard link", [&](TFixOptions& o) { o.Out = Path("hard-link-to-hive"); }, "it is the hive"},
      {"out is the backup", [&](TFixOptions& o) { o.Out = o.Backup; }, "it is the backup"},
      {"out is an input", [&](TFixOptions& o) { o.Out = o.Inputs[1].Value; }, "it is the input"},
  };
  for (const auto& c : cases) {
    TFixOptions o = UserFix(hive, {"CaretWidth"});
    c.Set(o);
    EXPECT_EQ(Fix(o), TExitStatus::Failed) << c.Name << "\n" << out.str();
    EXPECT_NE(err.str().find(c.Says), std::string::npos) << c.Name << ": " << err.str();
    EXPECT_EQ(Bytes(hive), before) << c.Name;
    EXPECT_FALSE(fs::exists(Path("backup"))) << c.Name;
  }

  // A second fix with the backup of the first is refused, and the first backup is kept whole.
  TFixOptions o = UserFix(hive, {"CaretWidth"});
  ASSERT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  const std::string manifest = Bytes(Path("backup/manifest.json"));
  o = UserFix(hive, {"WheelScrollLines"});
  EXPECT_EQ(Fix(o), TExitStatus::Failed);
  EXPECT_NE(err.str().find("backup path exists"), std::string::npos) << err.str();
  EXPECT_EQ(Bytes(Path("backup/manifest.json")), manifest);
}

// 5: another run holding the hive is named; a hive changed by someone else during the run is left alone.
TEST_F(RepairSafety, LockedOrChangedHivesAreLeftAlone) {
  const std::string hive = Hive("NTUSER.DAT");
  NEED(hive);
  TFixOptions o = UserFix(hive, {"CaretWidth"});
  {
    TFileLock held(hive, "regsweep fix (another run)");
    const std::string before = Bytes(hive);
    EXPECT_EQ(Fix(o), TExitStatus::Failed);
    EXPECT_NE(err.str().find("another regsweep (pid " + std::to_string(::getpid())), std::string::npos) << err.str();
    o.DryRun = true;
    EXPECT_EQ(Fix(o), TExitStatus::Failed) << "a dry run meets the same lock";
    o.DryRun = false;
    EXPECT_EQ(Bytes(hive), before);
  }

  // Someone else's value added while the run works (just as its backup folder is made) survives it.
  SetFileStepHook([&](const TFileStepInfo& s) {
    if (s.Kind == fsMkdir && s.Path == o.Backup) {
      hive_h* h = hivex_open(hive.c_str(), HIVEX_OPEN_WRITE);
      const hive_node_h root = hivex_root(h);
      const hive_node_h cp = hivex_node_get_child(h, root, "Control Panel");
      hive_set_value v{const_cast<char*>("AddedMeanwhile"), hive_t_REG_DWORD, 4, const_cast<char*>("\1\0\0\0")};
      hivex_node_set_value(h, cp, &v, 0);
      hivex_commit(h, nullptr, 0);
      hivex_close(h);
    }
    return 0;
  });
  EXPECT_EQ(Fix(o), TExitStatus::Found) << err.str();
  SetFileStepHook({});
  EXPECT_NE(out.str().find("changed since it was read"), std::string::npos) << out.str();
  EXPECT_NE(repairtest::Dump({o.Inputs[0]}).find("\"AddedMeanwhile\"=dword:00000001"), std::string::npos);
}

// 9: a report of another hive, an entry changed since the scan, a finding not to delete.
TEST_F(RepairSafety, FindingsAreCheckedAgainstTheRegistryBeingRepaired) {
  const std::string hive = Hive("NTUSER.DAT");
  NEED(hive);
  const std::string before = Bytes(hive);
  TFixOptions o = UserFix(hive, {"CaretWidth"});
  // The report was scanned before the hive changed: the whole report is refused.
  const std::string other = Path("other.DAT");
  fs::copy_file(hive, other);
  {
    hive_h* h = hivex_open(other.c_str(), HIVEX_OPEN_WRITE);
    const hive_node_h desk =
        hivex_node_get_child(h, hivex_node_get_child(h, hivex_root(h), "Control Panel"), "Desktop");
    const auto data = hivetest::Utf16z("99");
    hive_set_value v{const_cast<char*>("CaretWidth"), hive_t_REG_SZ, data.size(),
                     reinterpret_cast<char*>(const_cast<uint8_t*>(data.data()))};
    hivex_node_set_value(h, desk, &v, 0);
    hivex_commit(h, nullptr, 0);
    hivex_close(h);
  }
  o.Inputs[0].Value = "HKCU=" + other;
  EXPECT_EQ(Fix(o), TExitStatus::Failed);
  EXPECT_NE(err.str().find("not a scan of these inputs"), std::string::npos) << err.str();
  // Forced, each finding is still checked: the value's data changed since the scan, so it stays.
  o.Force = true;
  EXPECT_EQ(Fix(o), TExitStatus::Found);
  EXPECT_NE(out.str().find("it changed since the scan"), std::string::npos) << out.str();
  EXPECT_FALSE(fs::exists(Path("backup"))) << "nothing to back up";

  // A finding whose action is not a deletion is kept, and a finding with no fingerprint needs --force.
  o = UserFix(hive, {});
  TFindingFields ignore = Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Control Panel\\Desktop",
                                  "etValueNameDelete", "CaretWidth");
  ignore.Action = "atIgnore";
  TFindingFields bare = Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Control Panel\\Desktop",
                                "etValueNameDelete", "WheelScrollLines");
  o.Findings = Write("mixed.jsonl", repairtest::Scanned(o.Inputs, {ignore}) + repairtest::Bare({bare}));
  EXPECT_EQ(Fix(o), TExitStatus::Found);
  EXPECT_NE(out.str().find("its proposed action is atIgnore"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("carries no fingerprint"), std::string::npos) << out.str();
  EXPECT_EQ(Bytes(hive), before);
}

// 12: every boot link is followed the same way to the key a file holds; a key only the merged view has is
// never removed; a dry run gives the real run's outcome, line for line, and its status.
TEST_F(RepairSafety, LinksAreFollowedAlikeAndPhantomsAreNeverTouched) {
  const std::string root = Path("win");
  const auto sz = [](const char* s) { return hivetest::Utf16z(s); };
  repairtest::TInstallation place;
  // The machine's SOFTWARE has no Classes key: the merged classes root has only the user's side on disk.
  const bool ok = repairtest::WriteInstallation(
      root, {},
      {{"Select", {{"Current", REG_DWORD, DwordRegData(1)}}},
       {"ControlSet001\\Control\\IDConfigDB", {{"CurrentConfig", REG_DWORD, DwordRegData(1)}}},
       {"ControlSet001\\Hardware Profiles\\0001\\Software\\ViaConfig", {{"A", REG_SZ, sz("a")}}},
       {"ControlSet001\\Hardware Profiles\\0001\\Software\\ViaProfile", {{"B", REG_SZ, sz("b")}}}},
      {{"Software", {}}}, {{".user", {}}}, &place);
  const std::string config = place.Config;
  NEED(std::string(ok ? "ok" : ""));
  const std::vector<TInput> in = {{TInput::ikWindows, root}, {TInput::ikFiles, Write("files.txt", "C:\\Windows\\\n")}};
  const std::string original = repairtest::Dump(in);
  ASSERT_NE(original.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes]"), std::string::npos)
      << "the merged view stands on a machine side that no file holds";
  TFixOptions o;
  o.Inputs = in;
  o.Findings = Write(
      "f.jsonl",
      repairtest::Scanned(
          in, {Finding("stRegistryIntegrity", "HKEY_CURRENT_CONFIG", "\\Software\\ViaConfig", "etKeyDelete"),
               Finding("stRegistryIntegrity", "HKEY_LOCAL_MACHINE",
                       "\\SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\ViaProfile", "etKeyDelete"),
               Finding("stFileExtensions", "HKEY_CLASSES_ROOT", "\\.user", "etKeyDelete"),
               Finding("stRegistryIntegrity", "HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Classes", "etKeyDelete")}));
  o.Backup = Path("backup");
  o.DryRun = true;
  const TExitStatus dry = Fix(o);
  std::string dryText = out.str();
  o.DryRun = false;
  const TExitStatus real = Fix(o);
  EXPECT_EQ(dry, real);
  EXPECT_EQ(real, TExitStatus::Found) << out.str() << err.str();
  const std::string realText = out.str();
  EXPECT_NE(
      realText.find("kept at HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Hardware Profiles\\0001\\Software\\ViaConfig"),
      std::string::npos)
      << realText;
  EXPECT_NE(
      realText.find("kept at HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Hardware Profiles\\0001\\Software\\ViaProfile"),
      std::string::npos)
      << realText;
  EXPECT_NE(realText.find("key HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes: no hive file holds it"), std::string::npos)
      << realText;
  // The dry run's lines are the real run's, but for what only a real run writes.
  for (size_t at; (at = dryText.find("would remove ")) != std::string::npos;) dryText.replace(at, 13, "removed ");
  for (size_t at; (at = dryText.find(" can be repaired")) != std::string::npos;) dryText.replace(at, 16, " repaired");
  for (size_t at; (at = dryText.find(" to repair\n")) != std::string::npos;) dryText.replace(at, 11, " repaired\n");
  EXPECT_EQ(realText.substr(0, realText.find("\nWritten: ")), dryText.substr(0, dryText.find("\nWould write: ")));

  const std::string repaired = repairtest::Dump(in);
  EXPECT_EQ(repaired.find("ViaConfig"), std::string::npos);
  EXPECT_EQ(repaired.find("ViaProfile"), std::string::npos);
  EXPECT_EQ(repaired.find("\\.user]"), std::string::npos);
  ASSERT_EQ(Undo(TUndoOptions{o.Backup, in, "", "", false}), TExitStatus::Success) << out.str() << err.str();
  EXPECT_EQ(repairtest::Dump(in), original);
  // Nothing was created in a hive for the view: the SOFTWARE file still has no Classes key.
  hive_h* h = hivex_open((config + "SOFTWARE").c_str(), 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(hivex_node_get_child(h, hivex_root(h), "Classes"), 0u);
  hivex_close(h);
}

// Two fixes of one hive at once: each either finishes or is refused naming the other, and no repair a run
// reported is lost.
TEST_F(RepairSafety, TwoFixesAtOnceNeverLoseEachOthersRepairs) {
  const std::string hive = Hive("NTUSER.DAT");
  NEED(hive);
  TFixOptions a = UserFix(hive, {"CaretWidth"});
  a.Findings = Write("a.jsonl", ReadHostFile(a.Findings));
  a.Backup = Path("backup-a");
  TFixOptions b = UserFix(hive, {"WheelScrollLines"});
  b.Findings = Write("b.jsonl", ReadHostFile(b.Findings));
  b.Backup = Path("backup-b");
  b.Force = true;  // b's report may meet the hive as a rewrote it
  pid_t kids[2];
  const TFixOptions* runs[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    kids[i] = ::fork();
    ASSERT_GE(kids[i], 0);
    if (kids[i] == 0) {
      std::ostringstream o, e;
      ::_exit(ExitCode(RunFix(*runs[i], o, e)));
    }
  }
  int status[2];
  for (int i = 0; i < 2; ++i) {
    int s = 0;
    ::waitpid(kids[i], &s, 0);
    ASSERT_TRUE(WIFEXITED(s));
    status[i] = WEXITSTATUS(s);
  }
  const std::string now = repairtest::Dump({a.Inputs[0]});
  const char* values[2] = {"\"CaretWidth\"", "\"WheelScrollLines\""};
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(status[i] == ExitCode(TExitStatus::Success) || status[i] == ExitCode(TExitStatus::Failed))
        << i << ": " << status[i];
    if (status[i] == ExitCode(TExitStatus::Success)) {
      EXPECT_EQ(now.find(values[i]), std::string::npos) << "run " << i << " said it repaired, and it did";
      EXPECT_TRUE(fs::exists(runs[i]->Backup + "/manifest.json"));
    } else {
      EXPECT_NE(now.find(values[i]), std::string::npos);
    }
  }
}
