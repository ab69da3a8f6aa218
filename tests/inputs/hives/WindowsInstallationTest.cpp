// Loading an offline Windows installation from the fixture tree, with hives written at test time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "HiveTestData.h"
#include "inputs/installation/WindowsInstallation.h"
#include "platform/Exception.h"
#include "platform/Machine.h"
#include "platform/registry/RegData.h"
#include "platform/registry/Registry.h"

using namespace platform;
using hivetest::TTestKey;
using hivetest::Utf16z;

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Sz(const std::string& s) { return Utf16z(s); }
std::vector<uint8_t> Dw(uint32_t v) { return DwordRegData(v); }

const std::string kNT = "Microsoft\\Windows NT\\CurrentVersion";
const std::string kList = kNT + "\\ProfileList";

class WindowsInstallation : public ::testing::Test {
 protected:
  void SetUp() override {
    root = hivetest::ScratchDirectory("windows-tree");
    fs::copy(fs::path(REGSWEEP_SOURCE_DIR) / "tests/fixtures/windows-tree", root, fs::copy_options::recursive);
    const std::string config = root + "/Windows/System32/config/";
    const bool ok =
        hivetest::WriteTestHive(
            config + "software",
            {{kNT,
              {{"CurrentVersion", REG_SZ, Sz("6.3")},
               {"CurrentMajorVersionNumber", REG_DWORD, Dw(10)},
               {"CurrentMinorVersionNumber", REG_DWORD, Dw(0)},
               {"SystemRoot", REG_SZ, Sz("C:\\Windows")}}},
             {kList,
              {{"ProgramData", REG_EXPAND_SZ, Sz("%SystemDrive%\\ProgramData")},
               {"Public", REG_EXPAND_SZ, Sz("%SystemDrive%\\Users\\Public")}}},
             {kList + "\\S-1-5-18",
              {{"ProfileImagePath", REG_EXPAND_SZ, Sz("%systemroot%\\system32\\config\\systemprofile")}}},
             {kList + "\\S-1-5-21-7-1001",
              {{"ProfileImagePath", REG_EXPAND_SZ, Sz("C:\\Users\\Bob")},
               {"LocalProfileLoadTimeHigh", REG_DWORD, Dw(0x01D00000)},
               {"LocalProfileLoadTimeLow", REG_DWORD, Dw(5)}}},
             {kList + "\\S-1-5-21-7-1002",
              {{"ProfileImagePath", REG_EXPAND_SZ, Sz("%SystemDrive%\\Users\\alice")},
               {"LocalProfileLoadTimeHigh", REG_DWORD, Dw(0x01D00001)},
               {"LocalProfileLoadTimeLow", REG_DWORD, Dw(0)}}},
             {kList + "\\S-1-5-21-7-1003", {{"ProfileImagePath", REG_EXPAND_SZ, Sz("C:\\Users\\Gone")}}},
             {"Microsoft\\Windows\\CurrentVersion",
              {{"ProgramFilesDir", REG_SZ, Sz("C:\\Program Files")},
               {"ProgramFilesDir (x86)", REG_SZ, Sz("C:\\Program Files (x86)")},
               {"CommonFilesDir", REG_SZ, Sz("C:\\Program Files\\Common Files")},
               {"CommonFilesDir (x86)", REG_SZ, Sz("C:\\Program Files (x86)\\Common Files")}}},
             {"Wow6432Node\\Microsoft", {}},
             {"Classes\\.txt", {{"", REG_SZ, Sz("txtfile")}}},
             {"Classes\\.ini", {{"", REG_SZ, Sz("inifile")}}}}) &&
        hivetest::WriteTestHive(
            config + "SYSTEM",
            {{"Select", {{"Current", REG_DWORD, Dw(1)}}},
             {"ControlSet001\\Control\\Session Manager\\Environment",
              {{"windir", REG_EXPAND_SZ, Sz("%SystemRoot%")},
               {"Path", REG_EXPAND_SZ, Sz("%SystemRoot%\\system32;%SystemRoot%")},
               {"TEMP", REG_EXPAND_SZ, Sz("%SystemRoot%\\TEMP")},
               {"OS", REG_SZ, Sz("Windows_NT")}}},
             {"ControlSet001\\Control\\ComputerName\\ComputerName", {{"ComputerName", REG_SZ, Sz("OFFLINE-PC")}}}}) &&
        hivetest::WriteTestHive(config + "Default", {{"Software\\DefaultUser", {}}}) &&
        hivetest::WriteTestHive(config + "systemprofile/NTUSER.DAT", {{"Software\\SystemUser", {}}}) &&
        hivetest::WriteTestHive(
            root + "/Users/Bob/NTUSER.DAT",
            {{"Environment",
              {{"TEMP", REG_EXPAND_SZ, Sz("%USERPROFILE%\\AppData\\Local\\Temp")}, {"Path", REG_SZ, Sz("C:\\Tools")}}},
             {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
              {{"AppData", REG_EXPAND_SZ, Sz("%USERPROFILE%\\Roaming Here")}}}}) &&
        hivetest::WriteTestHive(root + "/Users/Bob/AppData/Local/Microsoft/Windows/UsrClass.dat", {{".bob", {}}}) &&
        hivetest::WriteTestHive(
            root + "/Users/Alice/ntuser.dat",
            {{"Environment", {{"TEMP", REG_EXPAND_SZ, Sz("%USERPROFILE%\\AppData\\Local\\Temp")}}}}) &&
        hivetest::WriteTestHive(root + "/Users/Alice/AppData/Local/Microsoft/Windows/UsrClass.dat",
                                {{".txt", {{"", REG_SZ, Sz("alicetxt")}}}});
    if (!ok) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  }

  std::string Env(const TMachine& m, const char* name) {
    return m.Profile.GetEnvironmentVariable(name).value_or("<unset>");
  }

  std::string root;
};

}  // namespace

TEST_F(WindowsInstallation, MostRecentUserBecomesCurrentAndTheProfileComesFromTheRegistry) {
  TMachine machine;
  const TWindowsInstallation w = LoadWindowsInstallation(machine, root);
  EXPECT_EQ(w.CurrentUser.Sid, "S-1-5-21-7-1002");
  EXPECT_EQ(w.CurrentUser.Name, "alice");
  ASSERT_EQ(w.Skipped.size(), 1u);
  EXPECT_NE(w.Skipped[0].find("C:\\Users\\Gone"), std::string::npos) << w.Skipped[0];
  EXPECT_EQ(w.Users.size(), 3u) << "S-1-5-18, Bob and Alice";

  TScopedMachine scope(machine);
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\.txt"));
  EXPECT_EQ(reg.ReadString(""), "alicetxt") << "the current user's classes over the machine's";
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\.ini"));
  EXPECT_FALSE(reg.KeyExists("\\.bob")) << "another user's classes are not in HKCR";
  reg.SetRootKey(HKEY_USERS);
  EXPECT_TRUE(reg.KeyExists("\\S-1-5-21-7-1001\\Software\\Classes\\.bob")) << "but under that user's key";
  EXPECT_TRUE(reg.KeyExists("\\.DEFAULT\\Software\\DefaultUser"));
  EXPECT_TRUE(reg.KeyExists("\\S-1-5-18\\Software\\SystemUser"));
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(reg.KeyExists("\\SYSTEM\\CurrentControlSet\\Control\\ComputerName"));

  EXPECT_EQ(machine.Profile.MajorVersion, 10u);
  EXPECT_EQ(machine.Profile.MinorVersion, 0u);
  EXPECT_TRUE(machine.Profile.Win64);
  EXPECT_TRUE(machine.Profile.MissingFunctions.empty());
  EXPECT_EQ(machine.Profile.SystemDirectory.value_or(""), "C:\\Windows\\system32");
  const std::pair<const char*, const char*> env[] = {
      {"windir", "C:\\Windows"},
      {"Path", "C:\\Windows\\system32;C:\\Windows"},
      {"USERPROFILE", "C:\\Users\\alice"},
      {"TEMP", "C:\\Users\\alice\\AppData\\Local\\Temp"},
      {"APPDATA", "C:\\Users\\alice\\AppData\\Roaming"},
      {"LOCALAPPDATA", "C:\\Users\\alice\\AppData\\Local"},
      {"ProgramFiles", "C:\\Program Files (x86)"},
      {"ProgramW6432", "C:\\Program Files"},
      {"CommonProgramFiles", "C:\\Program Files (x86)\\Common Files"},
      {"ALLUSERSPROFILE", "C:\\ProgramData"},
      {"PUBLIC", "C:\\Users\\Public"},
      {"COMPUTERNAME", "OFFLINE-PC"},
      {"USERNAME", "alice"},
      {"HOMEPATH", "\\Users\\alice"},
      {"OS", "Windows_NT"},
  };
  for (const auto& [name, value] : env) EXPECT_EQ(Env(machine, name), value) << name;
  ASSERT_EQ(machine.Profile.Drives.size(), 1u);
  EXPECT_EQ(machine.Profile.Drives[0].Root, "C:\\");
  EXPECT_TRUE(machine.Files.FileExists("C:\\WINDOWS\\notepad.EXE"));
  EXPECT_TRUE(machine.Files.FileExists("C:\\Program Files (x86)\\Tool\\tool.exe"));
  EXPECT_FALSE(machine.Files.FileExists("C:\\Windows\\regedit.exe"));
}

TEST_F(WindowsInstallation, NamedUserIsCurrentWithTheirOwnEnvironment) {
  TMachine machine;
  const TWindowsInstallation w = LoadWindowsInstallation(machine, root, "BOB");
  EXPECT_EQ(w.CurrentUser.Sid, "S-1-5-21-7-1001");
  EXPECT_EQ(Env(machine, "Path"), "C:\\Windows\\system32;C:\\Windows;C:\\Tools") << "the user's Path is appended";
  EXPECT_EQ(Env(machine, "APPDATA"), "C:\\Users\\Bob\\Roaming Here") << "from User Shell Folders";
  TScopedMachine scope(machine);
  TRegistry reg;
  EXPECT_TRUE(reg.KeyExists("\\Environment"));
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  EXPECT_TRUE(reg.KeyExists("\\.bob"));
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\.txt"));
  EXPECT_EQ(reg.ReadString(""), "txtfile");
  EXPECT_EQ(LoadWindowsInstallation(machine, root, "S-1-5-21-7-1002").CurrentUser.Name, "alice");
}

TEST_F(WindowsInstallation, MissingPiecesAreNamedAndLeaveTheMachineAlone) {
  struct TCase {
    const char* What;
    std::function<void()> Break;
    std::string User;
    const char* Says;
  };
  const TCase cases[] = {
      {"unknown user", [] {}, "carol", "no user profile named 'carol' (profiles: Bob, alice, Gone)"},
      {"no SYSTEM", [&] { fs::remove(root + "/Windows/System32/config/SYSTEM"); }, "",
       "no Windows\\System32\\config\\SYSTEM"},
      {"chosen user without hive", [&] { fs::remove(root + "/Users/Bob/NTUSER.DAT"); }, "bob",
       "no NTUSER.DAT in C:\\Users\\Bob"},
      {"chosen user without classes",
       [&] { fs::remove(root + "/Users/Alice/AppData/Local/Microsoft/Windows/UsrClass.dat"); }, "alice",
       "no UsrClass.dat in C:\\Users\\alice"},
      {"damaged hive", [&] { fs::resize_file(root + "/Windows/System32/config/Default", 5000); }, "", "Default"},
  };
  for (const auto& c : cases) {
    SetUp();
    c.Break();
    TMachine machine;
    machine.Registry.CreateFullName("HKLM\\Before");
    try {
      LoadWindowsInstallation(machine, root, c.User);
      ADD_FAILURE() << c.What << ": loaded";
    } catch (const EInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << c.What << ": " << e.what();
    }
    EXPECT_NE(machine.Registry.FindFullName("HKLM\\Before"), nullptr) << c.What;
  }
  TMachine machine;
  EXPECT_THROW(LoadWindowsInstallation(machine, root + "/nowhere"), EInputError);
}
