// fix and undo as a user runs them: scan findings reviewed as JSON, repaired with a backup, undone, on the
// sample system, on registration text with every value type, on a real hive and on an offline installation.
#include <gtest/gtest.h>
#include <hivex.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "HiveTestData.h"
#include "RepairFixture.h"
#include "cli/Backup.h"
#include "cli/FixCommand.h"
#include "cli/RegFileCommands.h"
#include "cli/RepairTargets.h"
#include "cli/UndoCommand.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/io/FileSeam.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegData.h"

using namespace cli;
using namespace platform;

namespace {

namespace fs = std::filesystem;

using repairtest::Finding;
using repairtest::Scanned;

using repairtest::Dump;

// Visits a key before its subkeys, depth first, and hands f the full name from StoredFullName, so
// the same name can be looked up with FindFullName in another store.
void Walk(const TRegKeyNode& key, const std::function<void(const std::string&, const TRegKeyNode&)>& f) {
  f(StoredFullName(key), key);
  for (const auto& s : key.Subkeys()) Walk(*s, f);
}
// Runs the walk over the five roots in this order. Each root is dereferenced unchecked, so Root
// must return a node for all five, also where a root holds nothing.
void Walk(const TRegistryStore& s, const std::function<void(const std::string&, const TRegKeyNode&)>& f) {
  for (HKEY r : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_CURRENT_CONFIG})
    Walk(*s.Root(r), f);
}

// A null on either side counts as different, even two nulls, so callers can pass the result of
// FindValue straight in and a missing value fails the check. The name is not compared; callers
// have already looked the value up by it.
bool SameValue(const TRegValue* a, const TRegValue* b) { return a && b && a->Type == b->Type && a->Data == b->Data; }

// The dumps before and after a fix differ in exactly what the backup holds: nothing was added or changed,
// everything that went is in the backup as it was, and everything in the backup went.
void ExpectDifferenceIsTheBackup(const std::string& beforeText, const std::string& afterText,
                                 const std::string& backupFile) {
  // Both sides are loaded from dump text, so the comparison sees what was written out and not the
  // state of a store that fix worked on.
  TRegistryStore before, after;
  LoadRegistrationText(before, beforeText, "before");
  LoadRegistrationText(after, afterText, "after");
  const TBackup backup = ReadBackup(backupFile + "/removed.reg");
  // First pass: what is left must be a subset of what was there. A failed ASSERT leaves only the
  // lambda, so the walk goes on and reports further keys as well.
  Walk(after, [&](const std::string& name, const TRegKeyNode& k) {
    const TRegKeyNode* was = before.FindFullName(name);
    ASSERT_NE(was, nullptr) << "new key " << name;
    for (const auto& v : k.Values()) EXPECT_TRUE(SameValue(&v, was->FindValue(v.Name))) << name << " " << v.Name;
  });
  // Second pass: whatever is no longer there must be saved. A vanished key must be in the backup
  // even if it has no values. For a key that stayed, saved may be null, which matters only once
  // one of its values is gone.
  Walk(before, [&](const std::string& name, const TRegKeyNode& k) {
    const TRegKeyNode* now = after.FindFullName(name);
    const TRegKeyNode* saved = backup.Keys.FindFullName(name);
    if (!now) {
      ASSERT_NE(saved, nullptr) << "removed key not in the backup: " << name;
    }
    for (const auto& v : k.Values()) {
      // A value still present under its name was already compared in the first pass.
      if (now && now->FindValue(v.Name)) continue;
      EXPECT_TRUE(SameValue(&v, saved ? saved->FindValue(v.Name) : nullptr)) << name << " " << v.Name;
    }
  });
  // Third pass, the other way round: the backup may hold only what was there before and has gone.
  // A backup key may still exist, because a single removed value is saved under its key, so only
  // values are required to be gone.
  size_t held = 0;
  Walk(backup.Keys, [&](const std::string& name, const TRegKeyNode& k) {
    const TRegKeyNode* now = after.FindFullName(name);
    const TRegKeyNode* was = before.FindFullName(name);
    ASSERT_NE(was, nullptr) << "backup holds a key that was never there: " << name;
    for (const auto& v : k.Values()) {
      ++held;
      EXPECT_TRUE(SameValue(&v, was->FindValue(v.Name))) << name << " " << v.Name;
      EXPECT_TRUE(!now || !now->FindValue(v.Name)) << "backup holds a value still there: " << name << " " << v.Name;
    }
  });
  // With nothing removed and an empty backup all three passes would succeed without checking
  // anything.
  EXPECT_GT(held, 0u);
}

// Gives each test a scratch directory and one pair of streams that Fix and Undo share. Both empty
// the streams before they run, so out and err hold the last run only and must be checked before
// the next one.
class FixCommand : public ::testing::Test {
 protected:
  void SetUp() override { dir = hivetest::ScratchDirectory("fix-command"); }
  // The hooks capture locals of a test by reference. Resetting here covers a test that leaves
  // through an ASSERT while its hook is still set.
  void TearDown() override { SetFileStepHook({}); }

  // Only the streams are reset between runs. Backups and output files of an earlier run stay in
  // dir, so a test that runs fix again picks a new name or removes them first.
  TExitStatus Fix(TFixOptions o) {
    out.str("");
    err.str("");
    return RunFix(o, out, err);
  }
  // Without outFile the Out option stays empty, which suits hive inputs: undo then writes the hive
  // files in place. Registration text is given a file to be restored into.
  TExitStatus Undo(const std::string& backup, const std::vector<TInput>& inputs, const std::string& outFile = "") {
    out.str("");
    err.str("");
    TUndoOptions o;
    o.Backup = backup;
    o.Inputs = inputs;
    o.Out = outFile;
    return RunUndo(o, out, err);
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }

  std::string dir;
  std::ostringstream out, err;
};

// Findings on the embedded sample: a key with subkeys in the classes, a value, a key, and one the exclusion
// list covers.
std::vector<TFindingFields> SampleFindings() {
  // The finding on the exclusion list has to stay last: the round trip test drops it by cutting
  // the last line off the report.
  return {
      Finding("stCustomControls", "HKEY_CLASSES_ROOT", "\\CLSID\\{BBBBBBBB-0000-0000-0000-000000000002}",
              "etKeyDelete"),
      Finding("stStartupPrograms", "HKEY_CURRENT_USER", "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run",
              "etValueNameDelete", "Editor"),
      Finding("stStartMenu", "HKEY_CURRENT_USER",
              "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Start "
              "Menu2\\Programs\\Removed Game",
              "etKeyDelete"),
      Finding("stSoftwareLocations", "HKEY_LOCAL_MACHINE",
              "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\oldtool.exe", "etKeyDelete")};
}

}  // namespace

TEST_F(FixCommand, SampleRoundTripRemovesExactlyTheBackupAndUndoRestoresEveryByte) {
  // No inputs means the embedded sample. This dump is the text that the undone registry is
  // compared with at the end.
  const std::string original = Dump({});
  WriteHostFile(Path("findings.jsonl"), Scanned({}, SampleFindings()));
  TFixOptions o;
  o.Findings = Path("findings.jsonl");
  o.Backup = Path("backup");
  o.Out = Path("after.reg");
  // The finding the exclusion list covers is the user's choice to keep: listed, and no failure.
  EXPECT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  EXPECT_NE(out.str().find("stCustomControls\n  removed key HKEY_CLASSES_ROOT\\CLSID\\{BBBBBBBB"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("Kept\n  stSoftwareLocations key HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("oldtool.exe: the exclusion list covers it"), std::string::npos) << out.str();
  // Three findings are removed and the excluded one is kept: 3 + 1 + 0 makes the 4 that went in. A
  // kept finding does not turn the status into a failure.
  EXPECT_NE(out.str().find("Total: 3 of 4 findings repaired, 1 kept, 0 not"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Backup: " + o.Backup), std::string::npos);
  const std::string after = ReadHostFile(o.Out);
  ExpectDifferenceIsTheBackup(original, after, o.Backup);

  // The same report on the repaired registry is not a scan of it; forced, its entries are found gone.
  // (Registration text brings no exclusion list, so the excluded finding is left out here.)
  const std::string report = ReadHostFile(o.Findings);
  // Cuts the last line. The search starts at size - 2 to step over the final newline: in "a\nb\n",
  // of size 4, it starts at 2, finds the newline at 1 and keeps the first 2 characters, "a\n".
  WriteHostFile(o.Findings, report.substr(0, report.rfind('\n', report.size() - 2) + 1));
  const std::vector<TInput> repaired = {{TInput::ikReg, o.Out}};
  o.Inputs = repaired;
  // A new name keeps the first backup for the undo below and lets the test see that this run
  // creates none.
  o.Backup = Path("second");
  o.Out = Path("after2.reg");
  // The report was made from the sample, and the repaired text no longer matches it, so fix
  // refuses until Force is set.
  EXPECT_EQ(Fix(o), TExitStatus::Failed);
  EXPECT_NE(err.str().find("not a scan of these inputs"), std::string::npos) << err.str();
  o.Force = true;
  EXPECT_EQ(Fix(o), TExitStatus::Success) << out.str();
  EXPECT_NE(out.str().find("Total: 0 of 3 findings repaired, 3 already gone, 0 not"), std::string::npos) << out.str();
  EXPECT_FALSE(fs::exists(o.Backup)) << "nothing changed, so nothing to back up";

  // Undo is given the first backup by name, since o.Backup now points to the one that was never
  // made.
  EXPECT_EQ(Undo(Path("backup"), repaired, Path("restored.reg")), TExitStatus::Success) << err.str() << out.str();
  EXPECT_NE(out.str().find("Restored 3 keys and 4 values"), std::string::npos) << out.str();
  // Comparing the text byte for byte also checks that restored keys and values return to their old
  // places, which the comparison by name in ExpectDifferenceIsTheBackup would not notice.
  EXPECT_EQ(ReadHostFile(Path("restored.reg")), original);
}

// The eight values to be removed lie between Keep and Last, so undo has to put them back in the
// middle of the key and not at its end. The data includes an empty value, an unusual type number
// and an expand string given as three raw bytes.
TEST_F(FixCommand, EveryValueTypeSurvivesFixAndUndo) {
  WriteHostFile(Path("types.reg"),
                "Windows Registry Editor Version 5.00\r\n\r\n"
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Types]\r\n"
                "\"Keep\"=\"k\"\r\n"
                "\"Expand\"=str(2):\"%SystemRoot%\\\\x.dll\"\r\n"
                "\"Multi\"=str(7):\"a\\0\\0c\"\r\n"
                "\"Binary\"=hex:00,ff\r\n"
                "\"DWord\"=dword:ffffffff\r\n"
                "\"QWord\"=hex(b):01,02,03,04,05,06,07,08\r\n"
                "\"None\"=hex(0):\r\n"
                "\"Odd\"=hex(ffff0010):01\r\n"
                "\"Raw expand\"=hex(2):41,00,42\r\n"
                "\"Last\"=\"l\"\r\n\r\n"
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Types\\Whole\\Deeper]\r\n"
                "\"Q\"=hex(b):ff,ff,ff,ff,ff,ff,ff,ff\r\n");
  const std::vector<TInput> in = {{TInput::ikReg, Path("types.reg")}};
  // The reference is the dump of the loaded file and not the file itself, because the dump may
  // spell the same data differently.
  const std::string original = Dump(in);
  // Whole has no values of its own. Deleting it must take Deeper and its value Q along, and the
  // backup must hold both.
  std::vector<TFindingFields> findings = {
      Finding("stSoftwareLocations", "HKLM", "\\SOFTWARE\\Types\\Whole", "etKeyDelete")};
  for (const char* v : {"Expand", "Multi", "Binary", "DWord", "QWord", "None", "Odd", "Raw expand"})
    findings.push_back(Finding("stSoftwareLocations", "HKLM", "\\SOFTWARE\\Types", "etValueNameDelete", v));
  WriteHostFile(Path("findings.jsonl"), Scanned(in, findings));
  TFixOptions o;
  o.Inputs = in;
  o.Findings = Path("findings.jsonl");
  o.Backup = Path("backup");
  o.Out = Path("after.reg");
  ASSERT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  // The expected text runs from the key's header over Keep straight to Last and the blank line, so
  // it matches only if none of the eight values is left.
  EXPECT_NE(
      ReadHostFile(o.Out).find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Types]\r\n\"Keep\"=\"k\"\r\n\"Last\"=\"l\"\r\n\r\n"),
      std::string::npos);
  ExpectDifferenceIsTheBackup(original, ReadHostFile(o.Out), o.Backup);
  ASSERT_EQ(Undo(o.Backup, {{TInput::ikReg, o.Out}}, Path("restored.reg")), TExitStatus::Success) << err.str();
  EXPECT_EQ(ReadHostFile(Path("restored.reg")), original);
}

// The steps share one set of options and change it as they go, so their order matters: each
// failure is caused by the one setting changed just before it.
TEST_F(FixCommand, NothingChangesWithoutAGoodBackupOrSomewhereToWrite) {
  WriteHostFile(Path("findings.jsonl"), Scanned({}, SampleFindings()));
  TFixOptions o;
  o.Findings = Path("findings.jsonl");
  o.Out = Path("after.reg");
  EXPECT_EQ(Fix(o), TExitStatus::Failed);  // no --backup
  EXPECT_NE(err.str().find("--backup"), std::string::npos);

  o.Backup = Path("backup");
  // The hook returns an error number to make a step fail and 0 to let it pass. rfind(..., 0) == 0
  // means "starts with", so only writes below the backup folder fail and a write to the output
  // file would still succeed and be noticed.
  SetFileStepHook(
      [&](const TFileStepInfo& s) { return s.Path.rfind(o.Backup, 0) == 0 && s.Kind == fsWrite ? EIO : 0; });
  EXPECT_EQ(Fix(o), TExitStatus::Failed);
  SetFileStepHook({});
  EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(o.Out));
  // A backup that failed halfway must not have a manifest. Other remains of it may lie in the
  // folder, which is why it is removed before the next step checks that no backup exists.
  EXPECT_FALSE(fs::exists(o.Backup + "/manifest.json"));
  fs::remove_all(o.Backup);

  o.Out.clear();  // changes to registration text need --out
  EXPECT_EQ(Fix(o), TExitStatus::Failed);
  EXPECT_NE(err.str().find("--out"), std::string::npos);
  // The missing --out is found before the backup is begun, so not even its folder appears.
  EXPECT_FALSE(fs::exists(o.Backup));

  // A dry run gives the real run's outcome and status, and writes nothing.
  o.DryRun = true;
  // A dry run needs no backup folder, but it still asks for --out where the real run would.
  o.Backup.clear();
  EXPECT_EQ(Fix(o), TExitStatus::Failed) << "the real run needs --out too";
  o.Out = Path("after.reg");
  EXPECT_EQ(Fix(o), TExitStatus::Success);
  EXPECT_NE(out.str().find("would remove value \"Editor\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Would write: " + o.Out), std::string::npos) << out.str();
  // Counts files and folders directly in the scratch directory. An output file or a backup left by
  // any of the runs above would make it 2 or more.
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() || e.is_directory();
  EXPECT_EQ(files, 1u);  // only the findings

  // Everything else is still set for a successful dry run, so the unreadable findings file is the
  // only cause of this failure.
  o.Findings = Path("missing.json");
  EXPECT_EQ(Fix(o), TExitStatus::Failed);
  EXPECT_NE(err.str().find("missing.json"), std::string::npos);
}

// With no findings file, fix scans the inputs itself, here the embedded sample, and Categories
// limits what is scanned and repaired.
TEST_F(FixCommand, WithoutFindingsTheScanOfTheInputsIsRepaired) {
  TFixOptions o;
  o.Backup = Path("backup");
  o.Out = Path("after.reg");
  o.Categories = {"stCustomControls"};
  EXPECT_EQ(Fix(o), TExitStatus::Success) << err.str();
  EXPECT_NE(out.str().find("Backup: "), std::string::npos);
  // The output is loaded into a store so that the checks ask for whole keys and do not depend on
  // how the text is laid out.
  TRegistryStore after;
  LoadRegistrationText(after, ReadHostFile(o.Out), o.Out);
  // The scan's broken classes and type library are gone; their healthy neighbours stay.
  EXPECT_EQ(after.FindFullName("HKEY_CLASSES_ROOT\\CLSID\\{BBBBBBBB-0000-0000-0000-000000000002}"), nullptr);
  EXPECT_EQ(after.FindFullName("HKEY_CLASSES_ROOT\\TypeLib\\{CCCCCCCC-0000-0000-0000-000000000002}"), nullptr);
  EXPECT_NE(after.FindFullName("HKEY_CLASSES_ROOT\\CLSID\\{BBBBBBBB-0000-0000-0000-000000000001}"), nullptr);
  EXPECT_NE(after.FindFullName("HKEY_CLASSES_ROOT\\TypeLib\\{CCCCCCCC-0000-0000-0000-000000000001}"), nullptr);
  // The six come from the sample's own data: a change to its classes or type libraries changes
  // this number.
  EXPECT_NE(out.str().find("6 of 6 findings repaired"), std::string::npos) << out.str();
  // An unknown category is an error, not an empty scan. The fresh backup name rules out the
  // existing backup as the reason.
  o.Categories = {"stNoSuchCategory"};
  o.Backup = Path("another");
  EXPECT_EQ(Fix(o), TExitStatus::Failed);
}

// Fix writes a hive in place, so the test works on a copy and leaves the shared data as it is.
TEST_F(FixCommand, SharedHiveIsWrittenBackAndUndoGivesTheSameRegistry) {
  const std::string shared = hivetest::SharedHive("NTUSER.DAT");
  if (shared.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::string hive = Path("NTUSER.DAT");
  fs::copy_file(shared, hive);
  const std::vector<TInput> in = {{TInput::ikHive, "HKCU=" + hive}};
  const std::string original = Dump(in);
  std::string lines = Scanned(
      in, {Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Software\\Microsoft\\Windows", "etKeyDelete"),
           Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Software\\Microsoft\\Cryptography", "etKeyDelete"),
           Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Control Panel\\Desktop", "etValueNameDelete",
                   "CaretWidth")});
  // As a report: one document, its findings in their category.
  for (size_t at; (at = lines.find('\n')) != std::string::npos && at + 1 < lines.size();) lines.replace(at, 1, ",");
  // The loop leaves the final newline alone, so "{a}\n{b}\n" has become "{a},{b}\n". Dropping the
  // last character leaves plain array elements without a trailing comma.
  lines.pop_back();
  WriteHostFile(Path("findings.json"),
                "{\"categories\":[{\"category\":\"stMRUAndHistoryLists\",\"findings\":[" + lines + "]}]}");
  TFixOptions o;
  o.Inputs = in;
  o.Findings = Path("findings.json");
  o.Backup = Path("backup");

  // A dry run writes nothing.
  o.DryRun = true;
  // The bytes before any run serve three checks: after the dry run, after the failed backup and
  // after the undo.
  const std::string bytes = ReadHostFile(hive);
  EXPECT_EQ(Fix(o), TExitStatus::Success) << err.str();
  EXPECT_NE(out.str().find("Would write: " + hive), std::string::npos) << out.str();
  EXPECT_EQ(ReadHostFile(hive), bytes);
  EXPECT_FALSE(fs::exists(o.Backup));

  // A failing backup write changes nothing.
  o.DryRun = false;
  // Here the data can be written and only the sync fails. A backup not known to be on the disk
  // does not count, so the hive must stay untouched.
  SetFileStepHook(
      [&](const TFileStepInfo& s) { return s.Path.rfind(o.Backup, 0) == 0 && s.Kind == fsSyncFile ? EIO : 0; });
  EXPECT_EQ(Fix(o), TExitStatus::Failed);
  SetFileStepHook({});
  EXPECT_EQ(ReadHostFile(hive), bytes);
  fs::remove_all(o.Backup);

  ASSERT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  EXPECT_NE(out.str().find("Written: " + hive + " (HKEY_CURRENT_USER)"), std::string::npos) << out.str();
  // Dump reads the hive from the disk again, so this checks the file that was written.
  const std::string after = Dump(in);
  EXPECT_EQ(after.find("[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows]"), std::string::npos);
  ExpectDifferenceIsTheBackup(original, after, o.Backup);
  // Opens the written hive with hivex directly, without going through the program's own reading
  // code.
  hive_h* h = hivex_open(hive.c_str(), 0);
  ASSERT_NE(h, nullptr);
  hivex_close(h);
  // The extra check runs only where the tool is installed: "command -v" exits with 0 if the shell
  // finds it. The shell receives a single backslash, which exports from the hive's root.
  if (std::system("command -v hivexregedit > /dev/null") == 0) {
    EXPECT_EQ(std::system(("hivexregedit --export '" + hive + "' '\\' > '" + Path("export.reg") + "'").c_str()), 0);
  }

  // Unchanged since the fix, the hive gets its original bytes back.
  ASSERT_EQ(Undo(o.Backup, in), TExitStatus::Success) << err.str();
  EXPECT_NE(out.str().find("the original bytes back"), std::string::npos) << out.str();
  // Equal bytes ask for more than equal dumps: a hive rewritten with the same keys could be laid
  // out differently.
  EXPECT_EQ(ReadHostFile(hive), bytes);
  EXPECT_EQ(Dump(in), original);
}

// An offline installation: a classes key on both sides of the merged view, a service behind
// CurrentControlSet and a user's value; each hive written back is a hive again, and undo gives back the
// registry as it was.
TEST_F(FixCommand, OfflineInstallationRoundTripThroughLinksAndTheMergedClasses) {
  const std::string root = Path("win");
  const auto sz = [](const char* s) { return hivetest::Utf16z(s); };
  repairtest::TInstallation at;
  // The four lists fill the machine's software hive, the system hive, the user's hive and the
  // user's classes. The key .gone is on both sides of the merged view, .kept only on the
  // machine's. Select\Current is 1, which makes CurrentControlSet stand for ControlSet001.
  const bool ok = repairtest::WriteInstallation(
      root, {{"Classes\\.gone", {{"", REG_SZ, sz("machine")}}}, {"Classes\\.kept", {{"", REG_SZ, sz("kept")}}}},
      {{"Select", {{"Current", REG_DWORD, DwordRegData(1)}}},
       {"ControlSet001\\Services\\GoneDriver", {{"ImagePath", REG_EXPAND_SZ, sz("x.sys")}}},
       {"ControlSet001\\Services\\GoodDriver", {}}},
      {{"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
        {{"A", REG_SZ, sz("a")}, {"Gone", REG_SZ, sz("g")}, {"C", REG_SZ, sz("c")}}}},
      {{".gone", {{"", REG_SZ, sz("user")}}}}, &at);
  // Both paths must end in a separator, as the file names below are appended directly.
  const std::string config = at.Config, user = at.User;
  if (!ok) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::vector<TInput> in = {{TInput::ikWindows, root}};
  const std::string original = Dump(in);
  std::vector<std::string> hives = {config + "SOFTWARE", config + "SYSTEM", config + "DEFAULT", user + "NTUSER.DAT",
                                    user + "AppData/Local/Microsoft/Windows/UsrClass.dat"};
  // None of the findings touches DEFAULT, so its bytes show whether fix and undo leave unaffected
  // hives alone.
  const std::string untouched = ReadHostFile(config + "DEFAULT");

  WriteHostFile(
      Path("findings.jsonl"),
      Scanned(in, {Finding("stFileExtensions", "HKEY_CLASSES_ROOT", "\\.gone", "etKeyDelete"),
                   Finding("stWindowsServices", "HKEY_LOCAL_MACHINE",
                           "\\SYSTEM\\CurrentControlSet\\Services\\GoneDriver", "etKeyDelete"),
                   Finding("stStartupPrograms", "HKEY_CURRENT_USER",
                           "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "etValueNameDelete", "Gone")}));
  TFixOptions o;
  o.Inputs = in;
  o.Findings = Path("findings.jsonl");
  o.Backup = Path("backup");
  ASSERT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  // One finding in HKEY_CLASSES_ROOT removes two stored keys. Removing only the user's .gone would
  // let the machine's key show through the merged view, so both places are named and backed up.
  EXPECT_NE(out.str().find("kept at HKEY_USERS\\S-1-5-21-9-1001_Classes\\.gone"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("kept at HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.gone"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("kept at HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Services\\GoneDriver"),
            std::string::npos);
  const std::string after = Dump(in);
  ExpectDifferenceIsTheBackup(original, after, o.Backup);
  // The closing bracket limits the match to keys whose name ends there, in whichever root they are
  // dumped.
  EXPECT_EQ(after.find(".gone]"), std::string::npos);
  EXPECT_EQ(ReadHostFile(config + "DEFAULT"), untouched);  // nothing of it changed, so it was not rewritten
  for (const auto& h : hives) {
    hive_h* opened = hivex_open(h.c_str(), 0);
    EXPECT_NE(opened, nullptr) << h;
    if (opened) hivex_close(opened);
  }
  ASSERT_EQ(Undo(o.Backup, in), TExitStatus::Success) << err.str();
  // The registry is compared by its dump, and only DEFAULT by its bytes.
  EXPECT_EQ(Dump(in), original);
  EXPECT_EQ(ReadHostFile(config + "DEFAULT"), untouched);
}
