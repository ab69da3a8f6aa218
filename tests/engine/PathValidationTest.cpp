// Path expansion and file validation: a table of registry texts against one small file tree on a 64-bit
// Windows 7 profile, the variable table on both systems, the 64-bit file tests and empty keys.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>

#include "engine/RegistryScan.h"
#include "fixtures/TestMachine.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInfoEx.h"

using namespace engine;
using sysinfo::TSystemInfoEx;
using testing_support::TTestMachine;

namespace {

// System32 holds native.exe only in the real folder, so a 32-bit process finds it only with redirection off.
// C:\Legacy.exe is what the climb from c:\legacy\app.exe ends at; sub.exe is a folder; log:1 a name with a colon.
constexpr const char* kFiles = R"(C:\Windows\notepad.exe
C:\Windows\System32\shell32.dll
C:\Windows\System32\native.exe
C:\Windows\SysWOW64\shell32.dll
C:\Program Files\Only64\tool.exe
C:\Program Files (x86)\Only32\app.exe
C:\Legacy.exe
C:\Tools\tool.v2.exe
C:\Tools\sub.exe\
C:\Data\log:1
D:\present.exe
)";

// Judges paths with a run's system information, as a category check does, without running a scan.
class TPathScan : public TRegistryScan {
 public:
  explicit TPathScan(TSystemInfoEx* info) {
    FSystemInfo = info;
    FRegistry = std::make_unique<sysinfo::TRegistryEx>(info->RegAccess(), info->IsWin64());
  }
};

enum TCheck { cPath, cFull, cBare, cRundll };

struct TCase {
  TCheck Check;
  const char* Path;
  bool Valid;
  const char* Why;
  bool BareName = false;
  TCheckMode Mode = TCheckMode::Full;
};

bool Judge(const TPathScan& scan, const TCase& c) {
  switch (c.Check) {
    case cPath:
      return scan.IsValidPath(c.Path, c.BareName, c.Mode);
    case cFull:
      return scan.IsValidFile(c.Path);
    case cBare:
      return scan.IsValidFile(c.Path, c.BareName);
    case cRundll:
      return scan.HandleRundll32(c.Path, c.BareName);
  }
  return false;
}

const TCase kCases[] = {
    // Texts that cannot be judged.
    {cPath, "", true, "empty text"},
    {cPath, "c:\\missing\\\\app.exe", true, "two backslashes in a row"},
    {cPath, "\\\\server\\share\\missing.exe", true, "network path"},
    {cPath, "?:\\missing.exe", true, "?:\\"},
    {cPath, "rundll32 missing.dll,x ?:\\y", true, "?:\\ is looked at before rundll32"},
    {cPath, "c:\\missing.exe c:\\windows\\notepad.exe", true, "two drive prefixes"},
    {cPath, "d:\\missing.exe", true, "drive D is not a fixed drive"},
    {cPath, ":\\missing.exe", true, "no drive letter before :\\"},
    // Variables.
    {cPath, "%windir%\\notepad.exe", true, "expanded with WinDir"},
    {cPath, "%WINDIR%\\missing.exe", false, "lower-cased, then expanded"},
    {cPath, "%windir%missing.exe", true, "no backslash: not expanded, a bare name with a percent sign"},
    {cPath, "%programfiles(x86)%\\only64\\tool.exe", true, "expansion lower-cased again for the folder swap"},
    // Drives and the file tests around the clean-up.
    {cPath, "c:\\missing.exe", false, "missing on a fixed drive"},
    {cPath, "C:\\WINDOWS\\NOTEPAD.EXE", true, "present"},
    {cPath, "c:\\data\\log:1", true, "present before the clean-up cuts the second colon"},
    {cPath, "\"c:\\windows\\notepad.exe\" /s", true, "text before the drive letter dropped, quote cut"},
    {cPath, "c:\\windows\\notepad.exe\\1 /s", true, "clean-up (cut, trim) before the icon-index drop"},
    {cPath, "c:\\windows\\notepad.exe\\1:x", true, "second colon and what follows dropped"},
    {cPath, "c:\\windows\\notepad.exe\\1 :x", true, "trimmed again after the colon cut"},
    {cPath, "\"c:\\windows\\\"", true, "the cleaned folder is tested before the full-path check"},
    // Icon indexes.
    {cPath, "c:\\windows\\system32\\shell32.dll,-154", true, "kept, found by the prefix loop"},
    {cPath, "c:\\windows\\system32\\missing.dll,-154", false, "kept, nothing found"},
    {cPath, "c:\\windows\\notepad.exe\\1", true, "single digit after a file dropped"},
    {cPath, "c:\\windows\\notepad.exe\\12", false, "two digits kept"},
    {cPath, "c:\\windows\\1", false, "parent without extension: kept"},
    // Full paths: the climb, arguments, parentheses, the .exe guess.
    {cPath, "c:\\missing\\app.exe", false, "climbs to c:\\ and tests c:\\missing.exe"},
    {cPath, "c:\\legacy\\app.exe", true, "climbs to c:\\ and finds c:\\legacy.exe"},
    {cPath, "c:\\windows\\notepad.exe -s", true, "program followed by arguments"},
    {cPath, "c:\\windows\\\tnotepad.exe", true, "name trimmed (a tab; a leading space would name the folder)"},
    {cPath, "c:\\windows\\notepad", true, "name without extension: .exe added"},
    {cPath, "c:\\windows\\notepad -s", true, "common separator cut before .exe is added"},
    {cPath, "c:\\tools\\sub", false, "sub.exe is a folder; the guess takes files only"},
    {cPath, "c:\\tools\\tool.v2", false, "a name with an extension gets no .exe"},
    {cPath, "c:\\windows\\(default)", true, "text before the only ( is empty: the folder exists"},
    {cPath, "c:\\windows\\(default", false, "no closing parenthesis"},
    {cFull, "notepad.exe", false, "no backslash"},
    // The 64-bit file tests.
    {cPath, "c:\\windows\\system32\\native.exe", true, "found with redirection off"},
    {cPath, "c:\\program files (x86)\\only64\\tool.exe", true, "32-bit folder swapped for the 64-bit one"},
    {cPath, "c:\\program files\\only32\\app.exe", true, "64-bit folder swapped for the 32-bit one"},
    {cPath, "C:\\PROGRAM FILES (X86)\\ONLY64\\TOOL.EXE", true, "lower-cased before the swap"},
    // Modes.
    {cPath, "%windir%\\missing.exe", true, "mode 1: no expansion", false, TCheckMode::SkipPreparation},
    {cPath, "c:\\missing.exe c:\\windows\\notepad.exe", false, "mode 1: two drive prefixes judged", false,
     TCheckMode::SkipPreparation},
    // rundll32 lines.
    {cPath, "rundll32.exe shell32.dll,Control_RunDLL", true, "library on the search path"},
    {cPath, "RUNDLL32 shell32.dll,Control_RunDLL", true, "without .exe, upper case"},
    {cPath, "rundll32.exe missing.dll,Entry", false, "library not found"},
    {cPath, "\"rundll32.exe\" missing.dll,x", false, "leading double quote dropped"},
    {cPath, "'rundll32 missing.dll,x", false, "leading single quote dropped"},
    {cPath, "c:\\windows\\rundll32.exe missing.dll,x", true, "rundll32 with a folder is not judged"},
    {cPath, "rundll32\"shell32.dll,control_rundll", true, "quote after rundll32 dropped"},
    {cPath, "rundll32.exe shell32,control_rundll", true, "no name.ext before the comma: not judged"},
    {cPath, "rundll32.a,b", false, "comma near the start: the first character is the '.'"},
    {cPath, "rundll32.dll", true, "no comma: no library call"},
    {cPath, "rundll32 c:\\tools\\sub.exe,x", false, "a library with a drive must be a file"},
    {cPath, "rundll32.exe c:\\windows\\system32\\shell32.dll,control_rundll", true, "library with a drive"},
    {cPath, "rundll32.exe shell32.dll, missing.exe", false, "arguments trimmed and judged as a bare name"},
    {cPath, "rundll32.exe shell32.dll,openas_rundll c:\\missing\\x.txt", false, "path in the arguments judged"},
    {cPath, "rundll32.exe shell32.dll,c:\\missing.exe c:\\windows\\notepad.exe", false, "arguments judged in mode 1"},
    {cRundll, "rundll32.exe shell32.dll,missing.exe", true, "bare-name flag passed on", true},
    {cRundll, "rundll32.exe shell32.dll,missing.exe", false, "bare-name flag off"},
    // Bare names.
    {cPath, "notepad.exe", true, "in a search folder"},
    {cPath, "missing.exe", false, "in no search folder"},
    {cPath, "native.exe", true, "in the real system folder"},
    {cBare, "missing.exe", true, "bare-name flag on", true},
    {cPath, "missing", true, "no extension"},
    {cPath, "missing.v2.exe", true, "two dots"},
    {cPath, "missing.dl", true, "extension of 3 characters"},
    {cPath, "missing.html", true, "extension of 5 characters"},
    {cPath, "notepad.exe /p", true, "arguments after the extension cut"},
    {cPath, "missing.exe /p", false, "arguments cut, then searched"},
    {cPath, "missing.exe,1", false, "common separator cut from the extension"},
    {cPath, "\"missing.exe\" /p", false, "leading double quote dropped"},
    {cPath, "'missing.exe'", false, "leading single quote dropped"},
    {cPath, "@notepad.exe", true, "leading at sign dropped"},
    {cPath, "\"'@notepad.exe", true, "double quote, single quote, at sign, in this order"},
    {cPath, ".exe", true, "4 characters: not searched"},
    {cPath, "a.exe", false, "5 characters: searched"},
    {cPath, "my app.exe", true, "space is a bad bare-name character"},
};

class PathValidation : public ::testing::Test {
 protected:
  TTestMachine Machine{{}, kFiles};
  TSystemInfoEx Info;
  TPathScan Scan{&Info};
};

}  // namespace

TEST_F(PathValidation, TableOfPaths) {
  for (const TCase& c : kCases) {
    EXPECT_EQ(Judge(Scan, c), c.Valid) << c.Path << " (" << c.Why << ")";
    EXPECT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled()) << c.Path;
  }
}

TEST_F(PathValidation, DoubledBackslashOrRundll32AnywhereInALongTextIsNotJudged) {
  // The text is searched for them sixteen characters at a time: each is put at every place of a text long
  // enough to span several blocks, and a near miss is put there too.
  const std::string folder = "C:\\Program Files\\Only64\\";
  for (size_t length = 1; length <= 40; ++length) {
    const std::string gone = folder + std::string(length, 'g') + ".exe";
    ASSERT_FALSE(Scan.IsValidPath(gone, false, TCheckMode::Full)) << gone;
    for (size_t at = folder.size(); at <= gone.size(); ++at) {
      for (const char* mark : {"\\\\", "RunDll32"}) {
        const std::string marked = gone.substr(0, at) + mark + gone.substr(at);
        EXPECT_TRUE(Scan.IsValidPath(marked, false, TCheckMode::Full)) << marked;
      }
      const std::string nearMiss = gone.substr(0, at) + "rundl32" + gone.substr(at);
      EXPECT_FALSE(Scan.IsValidPath(nearMiss, false, TCheckMode::Full)) << nearMiss;
    }
  }
}

TEST_F(PathValidation, ForbiddenCharacterAtAnyPlaceCutsThePathThere) {
  // "." folders move the forbidden character across the blocks the cut is searched in.
  for (size_t dots = 0; dots <= 24; ++dots) {
    std::string folder = "C:\\Program Files\\Only64\\";
    for (size_t i = 0; i < dots; ++i) folder += ".\\";
    for (const char forbidden : std::string("\"/*?<>|")) {
      const std::string cut = folder + "tool.exe" + forbidden + " -run --with-a-long-argument";
      EXPECT_TRUE(Scan.IsValidPath(cut, false, TCheckMode::Full)) << cut;
      const std::string short_ = folder + "tool.ex" + forbidden + "e -run --with-a-long-argument";
      EXPECT_FALSE(Scan.IsValidPath(short_, false, TCheckMode::Full)) << short_;
    }
  }
  // A program named without its extension and followed by arguments is cut at the first separator, here in
  // the first block of a long name.
  for (const char separator : std::string("('-,;^")) {
    const std::string arguments = std::string("C:\\Program Files\\Only64\\tool") + separator + "0123456789abcdefghij";
    EXPECT_TRUE(Scan.IsValidPath(arguments, false, TCheckMode::Full)) << arguments;
  }
}

TEST_F(PathValidation, SearchSysPathsAddsTheBackslashAndTakesFilesOnly) {
  platform::TStringList folders;
  EXPECT_FALSE(Scan.SearchSysPaths("notepad.exe", folders));
  folders.SetText("\nC:\\Tools\nC:\\Windows");
  EXPECT_TRUE(Scan.SearchSysPaths("notepad.exe", folders));
  EXPECT_FALSE(Scan.SearchSysPaths("sub.exe", folders));
  folders.SetText("C:\\Windows\\");
  EXPECT_TRUE(Scan.SearchSysPaths("notepad.exe", folders));
}

TEST_F(PathValidation, RemoveCommonSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"notepad -s", "notepad"},
      {"app(1).exe", "app"},
      {"a'b", "a"},
      {"a%b", "a"},
      {"a,b", "a"},
      {"a;b", "a"},
      {"a^b", "a"},
      {"  plain  ", "plain"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Scan.RemoveCommonSeparator(in), out) << in;
}

TEST_F(PathValidation, SeparatorCutGivesTheCutAtEachSeparatorInTurn) {
  // The cut written out: before the first of each separator in its order, each on what the previous left.
  const auto cutEach = [](std::string s) {
    for (const char c : std::string_view("('-%,;^")) s = s.substr(0, s.find(c));
    return platform::Trim(s);
  };
  const char pieces[] = "('-%,;^ \tab.x\"/:\\";
  std::mt19937 rng(11);
  int cut = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = static_cast<int>(rng() % 12); n > 0; --n) text += pieces[rng() % (sizeof(pieces) - 1)];
    const std::string expected = cutEach(text);
    EXPECT_EQ(Scan.RemoveCommonSeparator(text), expected) << text;
    cut += expected.size() + 2 < text.size();
  }
  EXPECT_GT(cut, 5000);
}

TEST_F(PathValidation, FileTestsOnSixtyFourBitWindows) {
  EXPECT_FALSE(Scan.FileDirectoryExists("c:\\windows\\system32\\native.exe", false));
  EXPECT_TRUE(Scan.FileDirectoryExistsWow64("c:\\windows\\system32\\native.exe", true));
  EXPECT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled());
  EXPECT_TRUE(Scan.FileDirectoryExists("c:\\tools\\sub.exe", false));
  EXPECT_FALSE(Scan.FileDirectoryExists("c:\\tools\\sub.exe", true));
  EXPECT_TRUE(Scan.FileDirectoryExistsWow64("c:\\program files (x86)\\only64\\tool.exe", true));
  EXPECT_TRUE(Scan.FileDirectoryExistsWow64("c:\\program files\\only32\\app.exe", true));
  // The swap matches the folders exactly as lower-cased; callers pass lower-case paths.
  EXPECT_FALSE(Scan.FileDirectoryExistsWow64("C:\\Program Files (x86)\\Only64\\tool.exe", true));
}

TEST_F(PathValidation, SixtyFourBitFileTestGivesTheAnswerOfItsRule) {
  // The rule written out plainly: the plain test, the test with redirection off, then the one program-files
  // folder swapped for the other, each occurrence, in lower case.
  const auto rule = [this](const std::string& path, bool filesOnly) {
    if (Scan.FileDirectoryExists(path, filesOnly)) return true;
    platform::TFileSystem::SetThreadRedirectionEnabled(false);
    const bool off = Scan.FileDirectoryExists(path, filesOnly);
    platform::TFileSystem::SetThreadRedirectionEnabled(true);
    if (off) return true;
    const std::string pf = platform::LowerCase(Info.ProgramFiles()), pf64 = platform::LowerCase(Info.ProgramFiles64());
    if (platform::Pos(pf, path) > 0)
      return Scan.FileDirectoryExists(platform::StringReplaceAll(path, pf, pf64), filesOnly);
    if (platform::Pos(pf64, path) > 0)
      return Scan.FileDirectoryExists(platform::StringReplaceAll(path, pf64, pf), filesOnly);
    return false;
  };
  const char* const pieces[] = {"c:\\program files\\",
                                "c:\\program files (x86)\\",
                                "program files\\",
                                "c:\\windows\\",
                                "system32\\",
                                "only64\\",
                                "only32\\",
                                "tool.exe",
                                "app.exe",
                                "native.exe",
                                "sub.exe",
                                "C:\\Program Files\\",
                                "x",
                                "c:\\",
                                ".\\",
                                "shell32.dll"};
  std::mt19937 rng(5);
  int found[2] = {};
  for (int i = 0; i < 20000; ++i) {
    std::string path;
    for (int n = 1 + static_cast<int>(rng() % 5); n > 0; --n) path += pieces[rng() % std::size(pieces)];
    const bool filesOnly = rng() % 2;
    const bool expected = rule(path, filesOnly);
    EXPECT_EQ(Scan.FileDirectoryExistsWow64(path, filesOnly), expected) << path << (filesOnly ? " (files)" : "");
    ++found[expected];
  }
  EXPECT_GT(found[true], 300);
  EXPECT_GT(found[false], 1000);
}

TEST_F(PathValidation, FileTestThatRaisesCountsAsAbsenceAndRestoresRedirection) {
  struct TFailingSource : platform::IFileSource {
    platform::TFileKind Lookup(const std::vector<std::string>&) const override {
      throw std::runtime_error("device not ready");
    }
  };
  Machine->Files.Mount('E', std::make_shared<TFailingSource>());
  EXPECT_FALSE(Scan.FileDirectoryExistsWow64("e:\\x.exe", false));
  EXPECT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled());
}

TEST(PathValidationSystems, NoRedirectionOffOrSwapWhenTheSystemIsNotSixtyFourBit) {
  // Windows 2000 counts as 32-bit even on a 64-bit machine that redirects.
  TTestMachine m({}, kFiles,
                 R"({"version":{"major":5,"minor":0,"platform":"nt"},"win64":true,
                     "environment":{"windir":"C:\\Windows","ProgramFiles":"C:\\Program Files"}})");
  TSystemInfoEx info;
  ASSERT_FALSE(info.IsWin64());
  TPathScan scan(&info);
  EXPECT_FALSE(scan.FileDirectoryExistsWow64("c:\\windows\\system32\\native.exe", true));
  EXPECT_TRUE(scan.FileDirectoryExistsWow64("c:\\windows\\system32\\shell32.dll", true));
}

TEST(PathValidationSystems, WithoutSystemInformationNothingIsJudged) {
  TTestMachine m({}, kFiles);
  TRegistryScan scan;
  EXPECT_TRUE(scan.IsValidPath("c:\\missing.exe", false, TCheckMode::Full));
  EXPECT_TRUE(scan.IsValidFile("c:\\missing.exe"));
  EXPECT_TRUE(scan.IsValidFile("missing.exe", false));
  EXPECT_TRUE(scan.HandleRundll32("rundll32 missing.dll,x", false));
  EXPECT_EQ(scan.GetExpandPath("%windir%\\a"), "%windir%\\a");
  EXPECT_FALSE(scan.IsEmpty(0x80000001u, u"\\Software", false));
}

TEST(PathExpansion, VariablesOnSixtyFourBitWindows) {
  TTestMachine m;
  TSystemInfoEx info;
  TPathScan scan(&info);
  const std::pair<const char*, std::string> cases[] = {
      {"%systemroot%\\a", info.WinDir() + "a"},
      {"%windir%\\a;%windir%\\b", info.WinDir() + "a;" + info.WinDir() + "b"},
      {"%userprofile%\\a", info.UserProfile() + "a"},
      {"%alluserprofile%\\a", info.AllUsersProfile() + "a"},
      {"%appdata%\\a", info.AppData() + "a"},
      {"%temp%\\a", info.TempDir() + "a"},
      {"%tmp%\\a", info.TempDir() + "a"},
      {"%systemdirectory%\\a", info.SystemDir() + "a"},
      {"%programfiles(x86)%\\a", "C:\\Program Files (x86)\\a"},
      {"%programfiles%\\a", "C:\\Program Files\\a"},
      {"%commonprogramfiles(x86)%\\a", "C:\\Program Files (x86)\\Common Files\\a"},
      {"%commonprogramfiles%\\a", "C:\\Program Files\\Common Files\\a"},
      {"%localappdata%\\a", info.LocalAppData() + "a"},
      {"%public%\\a", info.Public() + "a"},
      {"%programdata%\\a", info.ProgramData() + "a"},
      {"%WINDIR%\\a", "%WINDIR%\\a"},
      {"%windir%a", "%windir%a"},
      {"%allusersprofile%\\a", "%allusersprofile%\\a"},
      {"%unknown%\\a", "%unknown%\\a"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(scan.GetExpandPath(in), out) << in;
}

TEST(PathExpansion, VariablesOnThirtyTwoBitWindows) {
  TTestMachine m({}, {},
                 R"({"version":{"major":5,"minor":1,"platform":"nt"},"win64":false,
                     "environment":{"windir":"C:\\WINDOWS","ProgramFiles":"C:\\Program Files",
                                    "CommonProgramFiles":"C:\\Program Files\\Common Files"}})");
  TSystemInfoEx info;
  TPathScan scan(&info);
  EXPECT_EQ(scan.GetExpandPath("%programfiles%\\a"), "C:\\Program Files\\a");
  EXPECT_EQ(scan.GetExpandPath("%commonprogramfiles%\\a"), "C:\\Program Files\\Common Files\\a");
  EXPECT_EQ(scan.GetExpandPath("%programfiles(x86)%\\a"), "%programfiles(x86)%\\a");
  EXPECT_EQ(scan.GetExpandPath("%localappdata%\\a"), "%localappdata%\\a");
}

TEST(PathExpansion, EachPatternIsReplacedOnceInTableOrder) {
  // A folder holding a later pattern is expanded again; one holding an earlier pattern is not.
  TTestMachine m;
  TSystemInfoEx info;
  info.SetString(TSystemInfoEx::siAppData, "%temp%\\roaming\\");
  info.SetString(TSystemInfoEx::siTempDir, "%windir%\\temp\\");
  info.SetString(TSystemInfoEx::siProgramFiles, "%programfiles%\\x86\\");
  TPathScan scan(&info);
  EXPECT_EQ(scan.GetExpandPath("%appdata%\\a"), "%windir%\\temp\\roaming\\a");
  EXPECT_EQ(scan.GetExpandPath("%programfiles(x86)%\\a"), "C:\\Program Files\\x86\\a");
}

TEST(EmptyKeys, ValuesAndSubkeys) {
  TTestMachine m(R"([HKEY_CURRENT_USER\Software\Empty]
[HKEY_CURRENT_USER\Software\Empty\Sub]
[HKEY_CURRENT_USER\Software\Empty\Sub\Deeper]
[HKEY_CURRENT_USER\Software\HasDefault]
@="x"
[HKEY_CURRENT_USER\Software\Deep]
[HKEY_CURRENT_USER\Software\Deep\A]
[HKEY_CURRENT_USER\Software\Deep\B]
[HKEY_CURRENT_USER\Software\Deep\B\C]
"v"=dword:00000001
)");
  TSystemInfoEx info;
  TPathScan scan(&info);
  const struct {
    const char16_t* Key;
    bool Recursive;
    bool Empty;
  } cases[] = {
      {u"\\Software\\Empty", true, true},   {u"\\Software\\HasDefault", false, false},
      {u"\\Software\\Deep", true, false},   {u"\\Software\\Deep", false, true},
      {u"\\Software\\Deep\\A", true, true}, {u"\\Software\\Missing", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scan.IsEmpty(0x80000001u, c.Key, c.Recursive), c.Empty) << platform::FromWide(c.Key);
    EXPECT_EQ(scan.Registry()->CurrentKey(), 0u);
  }
  EXPECT_FALSE(scan.IsEmpty(0x80000002u, u"\\Software\\Empty", true)) << "other root";
}
