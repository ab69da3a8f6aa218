// System information: version names, 64-bit flag, folders, search path and fixed drives.
#include <gtest/gtest.h>

#include "fixtures/TestMachine.h"
#include "platform/Exception.h"
#include "platform/system/SystemApi.h"
#include "sysinfo/SystemInfoEx.h"

using namespace sysinfo;
using testing_support::TTestMachine;

namespace {
// Feeds TSystemInfoEx made-up machines, described by JSON profiles, registry text and folder
// lists, and compares the values it reports. TSystemInfoEx reads the machine in its constructor,
// so the TTestMachine has to exist first, and a bad profile raises there. This helper builds an NT
// profile; extra is pasted in just before the closing brace, so it must be empty or start with a
// comma.
std::string Profile(int major, int minor, bool win64, const std::string& extra = "") {
  return "{\"version\":{\"major\":" + std::to_string(major) + ",\"minor\":" + std::to_string(minor) +
         ",\"platform\":\"nt\"},\"win64\":" + (win64 ? "true" : "false") + extra + "}";
}
}  // namespace

TEST(SystemInfo, VersionNames) {
  // Version numbers alone don't settle the name: 4.0 is "95" on win9x and "nt4.0" on nt. A version
  // without a known name, such as 6.2, gives an empty name but still an OS string. For the
  // platform "other" the prefix WIN32 runs straight into 10.0, hence "WIN3210.0".
  const struct {
    int Major, Minor;
    const char* Platform;
    const char* Name;
    const char* OS;
  } cases[] = {
      {3, 51, "nt", "nt3.51", "NT3.51"}, {4, 0, "win9x", "95", "WIN4.0"},   {4, 0, "nt", "nt4.0", "NT4.0"},
      {4, 10, "win9x", "98", "WIN4.10"}, {4, 90, "win9x", "me", "WIN4.90"}, {5, 0, "nt", "2000", "NT5.0"},
      {5, 1, "nt", "xp", "NT5.1"},       {6, 0, "nt", "vista", "NT6.0"},    {6, 1, "nt", "win7", "NT6.1"},
      {6, 2, "nt", "", "NT6.2"},         {10, 0, "other", "", "WIN3210.0"},
  };
  for (const auto& c : cases) {
    TTestMachine m({}, {},
                   "{\"version\":{\"major\":" + std::to_string(c.Major) + ",\"minor\":" + std::to_string(c.Minor) +
                       ",\"platform\":\"" + c.Platform + "\"}}");
    TSystemInfoEx si;
    EXPECT_EQ(si.WinVersion(), c.Name) << c.Major << "." << c.Minor;
    EXPECT_EQ(si.MinorVersion(), static_cast<uint32_t>(c.Minor));
    EXPECT_EQ(GetOSVersion(), c.OS);
  }
}

TEST(SystemInfo, SixtyFourBitNeedsBothEntriesAndIsNeverWindows2000) {
  {
    TTestMachine m({}, {}, Profile(6, 1, true));
    TSystemInfoEx si;
    EXPECT_TRUE(si.IsWin64());
    // The 64-bit answer also sets the 0x100 bit: 0xF003F becomes 0xF013F.
    EXPECT_EQ(si.RegAccess(), 0xF013Fu);
  }
  {
    // The profile claims 64 bits, yet version 5.0 overrides it, and the access mask follows the
    // flag.
    TTestMachine m({}, {}, Profile(5, 0, true));
    TSystemInfoEx si;
    EXPECT_FALSE(si.IsWin64());
    EXPECT_EQ(si.RegAccess(), 0xF003Fu);
  }
  // One entry is taken away at a time, so finding just the other must not be enough for a 64-bit
  // answer.
  for (const char* missing : {"IsWow64Process", "GetNativeSystemInfo"}) {
    TTestMachine m({}, {}, Profile(6, 1, true, std::string(",\"missingFunctions\":[\"") + missing + "\"]"));
    EXPECT_FALSE(GetIsWin64()) << missing;
    // The library count has to return to zero even when the lookup of an entry fails.
    EXPECT_EQ(m->Libraries.LoadCount(), 0);
  }
}

TEST(SystemInfo, FoldersOnSixtyFourBitWindows) {
  TTestMachine m({}, "C:\\Program Files (x86)\\\nC:\\Windows\\System32\\\nC:\\Users\\User\\AppData\\Local\\\n");
  TSystemInfoEx si;
  EXPECT_EQ(si.ProgramFiles(), "C:\\Program Files (x86)\\");
  EXPECT_EQ(si.ProgramFiles64(), "C:\\Program Files\\");
  EXPECT_EQ(si.CommonProgramFiles64(), "C:\\Program Files\\Common Files\\");
  EXPECT_EQ(si.WinDir(), "C:\\Windows\\");
  // The folder list spells it System32, so this lower-case name shows that the value is not taken
  // from that list.
  EXPECT_EQ(si.SystemDir(), "C:\\Windows\\system32\\");
  EXPECT_EQ(si.LocalAppData(), "C:\\Users\\User\\AppData\\Local\\");
  EXPECT_EQ(si.ProgramData(), "C:\\ProgramData\\");
  // No Shell Folders keys: built from the profile folders.
  EXPECT_EQ(si.Startup(), "C:\\Users\\User\\Start Menu\\Programs\\Startup\\");
  EXPECT_EQ(si.CommonStartMenu(), "C:\\ProgramData\\Start Menu\\");
}

TEST(SystemInfo, MissingSourcesGiveABackslashAndThirtyTwoBitLeavesSixtyFourOnlyFieldsEmpty) {
  // The environment holds windir alone, so the other folders have no source to read.
  TTestMachine m({}, {}, Profile(5, 1, false, ",\"environment\":{\"windir\":\"C:\\\\WINDOWS\"}"));
  TSystemInfoEx si;
  // An empty source still gets its closing backslash, which leaves "\\". The fields checked for ""
  // further down are not filled on this machine, so callers have to expect both forms.
  EXPECT_EQ(si.AppData(), "\\");
  EXPECT_EQ(si.SystemDir(), "\\");
  EXPECT_EQ(si.WinDir(), "C:\\WINDOWS\\");
  EXPECT_EQ(si.LocalAppData(), "");
  EXPECT_EQ(si.ProgramFiles64(), "");
  EXPECT_TRUE(si.HardDisks().empty());
}

TEST(SystemInfo, WindowsMeFillsTheFoldersFromWindir) {
  // Written out in full because Profile fixes the platform to nt.
  TTestMachine m({}, {},
                 R"({"version":{"major":4,"minor":90,"platform":"win9x"},"environment":{"windir":"C:\\WINDOWS"}})");
  TSystemInfoEx si;
  EXPECT_EQ(si.ProgramFiles(), "C:\\program files\\");
  EXPECT_EQ(si.CommonProgramFiles(), "C:\\program files\\Common Files\\");
  EXPECT_EQ(si.AllUsersProfile(), "C:\\WINDOWS\\All Users\\");
  // The user profile is the Windows folder itself, so AppData below it becomes
  // C:\WINDOWS\Application Data.
  EXPECT_EQ(si.UserProfile(), "C:\\WINDOWS\\");
  EXPECT_EQ(si.AppData(), "C:\\WINDOWS\\Application Data\\");
}

TEST(SystemInfo, ShellFoldersComeFromTheRegistry) {
  TTestMachine m(R"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders]
"Startup"="D:\\Start"
"Start Menu"="D:\\Menu\\"
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders]
"Common Startup"=dword:00000001
)");
  TSystemInfoEx si;
  EXPECT_EQ(si.Startup(), "D:\\Start\\");
  EXPECT_EQ(si.StartMenu(), "D:\\Menu\\");
  EXPECT_EQ(si.Programs(), "\\");       // key opened, value missing
  EXPECT_EQ(si.CommonStartup(), "\\");  // a value of another type reads as missing
  // Once the Shell Folders key exists, a missing value is not replaced by a path built from the
  // profile folder, unlike on a machine without the key.
  EXPECT_EQ(si.CommonStartMenu(), "\\");
}

TEST(SystemInfo, SearchPathKeepsEmptyPiecesThenAddsTheSystemFolders) {
  // The raw string needs the delimiter j, because the text (x86)" inside it would otherwise end
  // the literal.
  TTestMachine m(
      {}, {},
      R"j({"version":{"major":6,"minor":1},"win64":true,"environment":{"Path":"a;;b","windir":"C:\\W","ProgramFiles":"C:\\P (x86)"},"systemDirectory":"C:\\W\\s"})j");
  TSystemInfoEx si;
  // "a;;b" gives three pieces with an empty one in the middle. Then come the Windows folder, the
  // system folder and two Internet Explorer folders, the last from the program folder without its
  // " (x86)": C:\P (x86) becomes C:\P.
  EXPECT_EQ(si.Paths().Items(),
            (std::vector<std::string>{"a", "", "b", "C:\\W\\", "C:\\W\\s\\", "C:\\P (x86)\\Internet Explorer",
                                      "C:\\P\\Internet Explorer"}));
}

TEST(SystemInfo, OnlyFixedDrivesAreListedAndTooManyDrivesRaise) {
  TTestMachine m({}, {}, R"({"drives":[
    {"root":"a:\\","type":"removable"},{"root":"c:\\","type":"fixed","volumeName":"Sys","fileSystem":"NTFS","size":100,"free":40},
    {"root":"D:\\","type":"cdrom"},{"root":"E:\\","type":"network"},{"root":"F:\\","type":"ramdisk"},{"root":"G:\\","type":"fixed"}]})");
  TSystemInfoEx si;
  ASSERT_EQ(si.HardDisks().size(), 2u);
  EXPECT_EQ(si.HardDisks()[0].Drive, "C:\\");
  EXPECT_EQ(si.HardDisks()[0].VolumeName, "Sys");
  EXPECT_EQ(si.HardDisks()[0].DiskSize, 100);
  EXPECT_EQ(si.HardDisks()[0].DiskFree, 40);
  // Index 1 is the second fixed drive, not the second drive of the profile: the skipped types take
  // up no index.
  EXPECT_EQ(si.GetHardDisk(1).Drive, "G:\\");
  // Reading past the end gives an empty record, and writing past the end is ignored, so the list
  // doesn't grow.
  EXPECT_EQ(si.GetHardDisk(2).Drive, "");
  si.SetHardDisk(5, THardDiskRec{"X:\\", "", "", 0, 0});
  EXPECT_EQ(si.HardDisks().size(), 2u);

  // Thirty-three drives are more than there are letters, so the roots start again at A: index 26
  // is A and index 32 is G.
  std::string many = R"({"drives":[)";
  for (int i = 0; i < 33; ++i) many += std::string(i ? "," : "") + "{\"root\":\"" + char('A' + (i % 26)) + ":\\\\\"}";
  TTestMachine m2({}, {}, many + "]}");
  try {
    // The constructor itself raises, so reaching the next line means the limit was not applied.
    TSystemInfoEx big;
    FAIL();
  } catch (const platform::EOSError& e) {
    EXPECT_EQ(e.ErrorCode, 14u);
    EXPECT_EQ(e.Message(), platform::SysErrorMessage(14));
  }
}

TEST(SystemInfo, SettersEmptyingAndRestoring) {
  TTestMachine m;
  TSystemInfoEx si;
  si.SetString(TSystemInfoEx::siWinDir, "X:\\");
  // An index that names no field is ignored without raising.
  si.SetString(99, "ignored");
  EXPECT_EQ(si.WinDir(), "X:\\");
  si.InitEmpty();
  EXPECT_EQ(si.WinVersion(), "");
  EXPECT_EQ(si.CommonProgramFiles64(), "");
  EXPECT_TRUE(si.Paths().Empty());
  EXPECT_TRUE(si.HardDisks().empty());
  // InitEmpty clears the texts and lists but leaves the 64-bit flag set.
  EXPECT_TRUE(si.IsWin64());
  // Reads the machine again, so the values come from there and not from the earlier SetString.
  si.RestoringDefault();
  EXPECT_EQ(si.WinDir(), "C:\\Windows\\");
  EXPECT_EQ(si.WinVersion(), "win7");
}

TEST(SystemInfo, LongPathNameFallsBackToThePathAsGiven) {
  TTestMachine m({}, "C:\\Windows\\\n");
  // The folder exists as C:\Windows, but the answer keeps the caller's lower-case spelling.
  EXPECT_EQ(GetLongPathName("c:\\windows"), "c:\\windows");
  EXPECT_EQ(GetLongPathName("C:\\Nowhere"), "C:\\Nowhere");
  TTestMachine missing({}, "C:\\Windows\\", R"({"missingFunctions":["GetLongPathNameA"]})");
  EXPECT_EQ(GetLongPathName("C:\\Windows"), "C:\\Windows");
  EXPECT_EQ(missing->Libraries.LoadCount(), 0);
}
