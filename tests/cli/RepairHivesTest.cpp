// What fix and undo write into real hives, read back by independent readers: libregf (regfexport) and
// libhivex. Long values keep their big-data records, class names and security descriptors come back, values
// set since a fix are never overwritten, and a hive keeps its mode, owner and symbolic link.
#include <gtest/gtest.h>
#include <hivex.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "HiveTestData.h"
#include "RepairFixture.h"
#include "cli/BackupFolder.h"
#include "cli/FixCommand.h"
#include "cli/UndoCommand.h"
#include "inputs/hives/HiveImage.h"
#include "platform/io/HostFiles.h"
#include "platform/io/ScratchFile.h"

using namespace cli;
using namespace platform;
using repairtest::Finding;
using repairtest::TRegf;

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Vec(const std::string& s) { return {s.begin(), s.end()}; }

class RepairHives : public ::testing::Test {
 protected:
  void SetUp() override { dir = hivetest::ScratchDirectory("repair-hives"); }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  std::string Copy(const std::string& name) {
    const std::string shared = hivetest::SharedHive(name);
    if (shared.empty()) return {};
    fs::copy_file(shared, Path(name), fs::copy_options::overwrite_existing);
    return Path(name);
  }
  TFixOptions FixOf(const std::vector<TInput>& in, const std::vector<TFindingFields>& f, const std::string& backup) {
    TFixOptions o;
    o.Inputs = in;
    o.Findings = Path(backup + ".jsonl");
    WriteHostFile(o.Findings, repairtest::Scanned(in, f));
    o.Backup = Path(backup);
    return o;
  }
  TExitStatus Fix(const TFixOptions& o) {
    out.str("");
    err.str("");
    return RunFix(o, out, err);
  }
  TExitStatus Undo(const std::string& backup, const std::vector<TInput>& in, bool force = false,
                   const std::string& own = "") {
    TUndoOptions o;
    o.Backup = backup;
    o.Inputs = in;
    o.Force = force;
    o.OwnBackup = own;
    out.str("");
    err.str("");
    return RunUndo(o, out, err);
  }
  // regfexport's text, failing the test when libregf refuses the file; libhivex must read it too.
  std::string Readers(const std::string& hive) {
    std::string why;
    EXPECT_TRUE(repairtest::HivexReads(hive, &why)) << why;
    const std::string text = TRegf::Export(hive, &why);
    EXPECT_FALSE(text.empty()) << why;
    return text;
  }

  std::string dir;
  std::ostringstream out, err;
};

const char* kLsa = "\\SYSTEM\\ControlSet001\\Control\\Lsa";
const char* kCache = "\\SYSTEM\\ControlSet001\\Control\\Session Manager\\AppCompatCache";
const char* kLongBeside = "\\SYSTEM\\ControlSet001\\services\\mfehidk";

}  // namespace

// Format 1.5: a key holding a 56,256-byte value, a key whose class names Windows keeps its boot key in, and
// a small value beside a 50,892-byte one. The repaired hive reads in libregf and libhivex as the original
// less exactly those; undo of an unchanged hive gives the original bytes; undo after another change puts
// back class names, security descriptors, times and the long data.
TEST_F(RepairHives, SystemHiveRoundTripsThroughIndependentReaders) {
  if (!TRegf::Available()) GTEST_SKIP() << "regfexport (libregf-utils) is not installed";
  const std::string hive = Copy("SYSTEM");
  if (hive.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::string originalBytes = ReadHostFile(hive);
  const std::vector<TInput> in = {{TInput::ikHive, "HKLM\\SYSTEM=" + hive}};
  const std::string originalExport = Readers(hive);
  ASSERT_NE(originalExport.find("Class name: 67cd88ed"), std::string::npos);

  TFixOptions o = FixOf(in,
                        {Finding("stWindowsServices", "HKEY_LOCAL_MACHINE", kCache, "etKeyDelete"),
                         Finding("stWindowsServices", "HKEY_LOCAL_MACHINE", kLsa, "etKeyDelete"),
                         Finding("stWindowsServices", "HKEY_LOCAL_MACHINE", kLongBeside, "etValueNameDelete", "Type")},
                        "backup");
  ASSERT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  const std::string repaired = Readers(hive);
  EXPECT_EQ(repaired.find("\\ControlSet001\\Control\\Lsa\\JD\n"), std::string::npos);
  EXPECT_NE(originalExport.find("\\ControlSet001\\Control\\Session Manager\\AppCompatCache\n"), std::string::npos);
  EXPECT_EQ(repaired.find("\\ControlSet001\\Control\\Session Manager\\AppCompatCache\n"), std::string::npos);
  EXPECT_NE(repaired.find("VTPCerts"), std::string::npos) << "the long sibling is still there";

  // What libregf sees of the repaired hive is the original's export less exactly the backup's removals.
  const std::string expected = [&] {
    THiveImage image(Vec(originalBytes), hive);
    const TBackupManifest m = ReadBackupManifest(o.Backup);
    for (const auto& r : m.Hives.at(0).Removals)
      r.WholeKey ? image.DeleteKey(r.Path) : image.DeleteValue(r.Path, r.Value);
    const auto bytes = image.Finish(0);
    WriteHostFile(Path("expected"), std::string(bytes.begin(), bytes.end()));
    return TRegf::Export(Path("expected"), nullptr);
  }();
  EXPECT_EQ(repaired, expected);
  EXPECT_LT(repaired.size(), originalExport.size());

  // Another writer changes the hive elsewhere; undo then puts back only what the fix removed.
  const std::string later = ReadHostFile(hive);
  {
    THiveImage image(Vec(later), hive);
    image.DeleteValue("Select", "LastKnownGood");
    const auto bytes = image.Finish(0);
    WriteHostFile(hive, std::string(bytes.begin(), bytes.end()));
  }
  ASSERT_EQ(Undo(o.Backup, in), TExitStatus::Success) << err.str() << out.str();
  EXPECT_NE(out.str().find("what the fix removed put back"), std::string::npos) << out.str();
  const std::string restored = Readers(hive);
  {
    THiveImage image(Vec(originalBytes), hive);
    image.DeleteValue("Select", "LastKnownGood");
    const auto bytes = image.Finish(0);
    WriteHostFile(Path("original-less-lkg"), std::string(bytes.begin(), bytes.end()));
  }
  EXPECT_EQ(restored, TRegf::Export(Path("original-less-lkg"), nullptr)) << "class names and data as they were";
  const THiveImage was(Vec(originalBytes), "original"), now(Vec(ReadHostFile(hive)), hive);
  size_t keys = 0;
  std::vector<std::string> pending = {"ControlSet001\\Control\\Lsa",
                                      "ControlSet001\\Control\\Session Manager\\AppCompatCache"};
  while (!pending.empty()) {
    const std::string k = pending.back();
    pending.pop_back();
    ++keys;
    EXPECT_EQ(now.SecurityDescriptor(k), was.SecurityDescriptor(k)) << k;
    EXPECT_EQ(now.ClassName(k), was.ClassName(k)) << k;
    EXPECT_EQ(now.LastWriteTime(k), was.LastWriteTime(k)) << k;
    EXPECT_EQ(now.ValueNames(k), was.ValueNames(k)) << k;
    for (const auto& s : was.SubkeyNames(k)) pending.push_back(k + "\\" + s);
  }
  EXPECT_GT(keys, 10u);

  // Undo again: everything is back, nothing to do.
  EXPECT_EQ(Undo(o.Backup, in), TExitStatus::Success) << out.str();
  EXPECT_NE(out.str().find("Nothing to restore"), std::string::npos) << out.str();
}

TEST_F(RepairHives, UnchangedHiveGetsItsOriginalBytesBack) {
  const std::string hive = Copy("SYSTEM");
  if (hive.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::string originalBytes = ReadHostFile(hive);
  const std::vector<TInput> in = {{TInput::ikHive, "HKLM\\SYSTEM=" + hive}};
  TFixOptions o = FixOf(in, {Finding("stWindowsServices", "HKEY_LOCAL_MACHINE", kCache, "etKeyDelete")}, "backup");
  ASSERT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  EXPECT_NE(ReadHostFile(hive), originalBytes);
  ASSERT_EQ(Undo(o.Backup, in), TExitStatus::Success) << err.str();
  EXPECT_EQ(ReadHostFile(hive), originalBytes);
}

// A value set again since the fix keeps its newer data and is listed; forced, the backup's data goes back
// and the newer data is in the undo's own backup.
TEST_F(RepairHives, UndoNeverOverwritesWhatWasSetSinceTheFix) {
  const std::string hive = Copy("NTUSER.DAT");
  if (hive.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::vector<TInput> in = {{TInput::ikHive, "HKCU=" + hive}};
  TFixOptions o = FixOf(in,
                        {Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Control Panel\\Desktop",
                                 "etValueNameDelete", "CaretWidth"),
                         Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Control Panel\\Desktop",
                                 "etValueNameDelete", "WheelScrollLines")},
                        "backup");
  ASSERT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  {
    hive_h* h = hivex_open(hive.c_str(), HIVEX_OPEN_WRITE);
    ASSERT_NE(h, nullptr);
    const hive_node_h desk =
        hivex_node_get_child(h, hivex_node_get_child(h, hivex_root(h), "Control Panel"), "Desktop");
    const auto data = hivetest::Utf16z("7");
    hive_set_value v{const_cast<char*>("CaretWidth"), hive_t_REG_SZ, data.size(),
                     reinterpret_cast<char*>(const_cast<uint8_t*>(data.data()))};
    ASSERT_EQ(hivex_node_set_value(h, desk, &v, 0), 0);
    ASSERT_EQ(hivex_commit(h, nullptr, 0), 0);
    hivex_close(h);
  }
  const std::string newer = repairtest::Dump(in);
  ASSERT_NE(newer.find("\"CaretWidth\"=\"7\""), std::string::npos);
  EXPECT_EQ(Undo(o.Backup, in), TExitStatus::Found);
  EXPECT_NE(out.str().find(
                "Not restored: value \"CaretWidth\" of HKEY_CURRENT_USER\\Control Panel\\Desktop: set since the fix"),
            std::string::npos)
      << out.str();
  const std::string afterUndo = repairtest::Dump(in);
  EXPECT_NE(afterUndo.find("\"CaretWidth\"=\"7\""), std::string::npos);
  EXPECT_NE(afterUndo.find("\"WheelScrollLines\""), std::string::npos) << "the other value came back";

  EXPECT_EQ(Undo(o.Backup, in, true), TExitStatus::Failed) << "forcing needs somewhere to keep the newer data";
  ASSERT_EQ(Undo(o.Backup, in, true, Path("undo-backup")), TExitStatus::Success) << err.str() << out.str();
  EXPECT_EQ(repairtest::Dump(in).find("\"CaretWidth\"=\"7\""), std::string::npos);
  const TBackupManifest own = ReadBackupManifest(Path("undo-backup"));
  ASSERT_EQ(own.Hives.size(), 1u);
  TRegistryStore kept;
  MountHiveBytes(kept, "HKCU", "kept", ReadBackupCopy(Path("undo-backup"), own.Hives[0]));
  const TRegValue* v = kept.FindFullName("HKEY_CURRENT_USER\\Control Panel\\Desktop")->FindValue("CaretWidth");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Data, hivetest::Utf16z("7"));
}

// Mode, owner and the symbolic link stay; what dead runs left beside the hive goes.
TEST_F(RepairHives, AHiveKeepsItsModeItsLinkAndLosesDeadRunsScratch) {
  const std::string real = Copy("NTUSER.DAT");
  if (real.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
  fs::create_directories(Path("profile"));
  const std::string link = Path("profile/NTUSER.DAT");
  fs::create_symlink(real, link);
  // A scratch file of a writer that is long gone (no such pid runs).
  const std::string stale = Path(".NTUSER.DAT.regsweep-tmp.4194303.1.1");
  WriteHostFile(stale, "half a hive");
  ASSERT_TRUE(ParseScratchName(NameOf(stale)).has_value());
  const std::vector<TInput> in = {{TInput::ikHive, "HKCU=" + link}};
  TFixOptions o = FixOf(in,
                        {Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Control Panel\\Desktop",
                                 "etValueNameDelete", "CaretWidth")},
                        "backup");
  ASSERT_EQ(Fix(o), TExitStatus::Success) << err.str() << out.str();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), real);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(repairtest::Dump({{TInput::ikHive, "HKCU=" + real}}).find("\"CaretWidth\""), std::string::npos);
  EXPECT_FALSE(fs::exists(stale));
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("regsweep-"), std::string::npos) << e.path();
  struct stat st {};
  ASSERT_EQ(::stat(ReadBackupManifest(o.Backup).Hives[0].File.c_str(), &st), 0);
  EXPECT_EQ(ReadBackupManifest(o.Backup).Hives[0].File, fs::canonical(real).string());
}

// A hive Windows left dirty (its sequence numbers differ) is not written: Windows would replay its logs
// over the repair. The dry run says so too, with the same status.
TEST_F(RepairHives, DirtyHivesAreRefusedForWriting) {
  const std::string hive = Copy("NTUSER.DAT");
  if (hive.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  std::string bytes = ReadHostFile(hive);
  const size_t sequence = hiveformat::kBasePrimarySequence;
  bytes[sequence] = static_cast<char>(bytes[sequence] + 1);
  hivetest::FixChecksum(bytes);
  WriteHostFile(hive, bytes);
  const std::vector<TInput> in = {{TInput::ikHive, "HKCU=" + hive}};
  TFixOptions o = FixOf(in,
                        {Finding("stMRUAndHistoryLists", "HKEY_CURRENT_USER", "\\Control Panel\\Desktop",
                                 "etValueNameDelete", "CaretWidth")},
                        "backup");
  for (const bool dry : {true, false}) {
    o.DryRun = dry;
    EXPECT_EQ(Fix(o), TExitStatus::Found) << out.str() << err.str();
    EXPECT_NE(out.str().find("cannot be written"), std::string::npos) << out.str();
  }
  EXPECT_EQ(ReadHostFile(hive), bytes);
  EXPECT_FALSE(fs::exists(o.Backup));
}
