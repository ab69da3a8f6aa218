// Windows path existence over the memory tree and a host directory, and system-folder redirection.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "inputs/manifest/FileManifest.h"
#include "platform/Exception.h"
#include "platform/files/FileSystem.h"

using namespace platform;

// The tests put Windows paths to a TFileSystem loaded from manifest text, AddFile or a mounted
// host directory, mostly from tables whose failures print the path. Redirection has two halves:
// the folder pair is set on one file system object, while the switch is a static of TFileSystem
// and outlives that object. A test that switches it off therefore switches it on again before it
// ends. The two RedirectionMayApply tests go further than their tables: where the query answers
// false, they ask again with the switch off and expect the same answers.
TEST(FileSystem, ManifestPathsMatchLikeWindows) {
  TFileSystem fs;
  LoadFileManifest(fs, "# a comment\n\nC:\\Windows\\System32\\Notepad.exe\r\nC:\\Program Files\\App\\\nD:\\\n",
                   "m.txt");
  const struct {
    const char* Path;
    bool File, Folder;
  } cases[] = {
      {"C:\\Windows\\System32\\notepad.exe", true, false},
      {"c:\\WINDOWS\\\\system32\\NOTEPAD.EXE", true, false},
      {"C:/Windows/System32/notepad.exe", true, false},
      {"C:\\Windows\\Temp\\..\\System32\\.\\notepad.exe", true, false},
      {"C:\\Windows\\System32\\notepad.exe.", true, false},
      {"C:\\Windows\\System32", false, true},
      {"C:\\Windows\\", false, true},
      {"C:\\", false, true},
      {"C:", false, true},
      {"C:\\Program Files\\App", false, true},
      {"C:\\Program Files\\App\\x.exe", false, false},
      {"C:\\Windows\\System32\\notepad.exe\\x", false, false},
      {"D:\\", false, true},
      {"E:\\", false, false},
      {"notepad.exe", false, false},
      {"C:\\Windows\\not?pad.exe", false, false},
      {"", false, false},
  };
  // Both questions are put to each path, so a file must not pass as a folder, nor a folder as a
  // file. A trailing dot is dropped, which makes "notepad.exe." the file, while "notepad.exe\x" is
  // neither, since nothing lies under a file.
  for (const auto& c : cases) {
    EXPECT_EQ(fs.FileExists(c.Path), c.File) << c.Path;
    EXPECT_EQ(fs.DirectoryExists(c.Path), c.Folder) << c.Path;
  }
}

TEST(FileSystem, BadManifestLineNamesTheLineAndAddsNothing) {
  TFileSystem fs;
  try {
    // The bad line comes second, after a good one, so the test can tell both that lines count from
    // 1 and what becomes of entries parsed before the error.
    LoadFileManifest(fs, "C:\\ok.txt\nrelative\\path.txt\n", "files.txt");
    FAIL();
  } catch (const EInputError& e) {
    EXPECT_EQ(e.Line, 2);
    EXPECT_EQ(e.Source, "files.txt");
  }
  EXPECT_FALSE(fs.FileExists("C:\\ok.txt"));
}

TEST(FileSystem, HostDirectoryIsCaseInsensitive) {
  // The process id in the name keeps test runs that overlap in time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("regsweep-fs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Windows" / "System32");
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before it is looked up.
  std::ofstream(dir / "Windows" / "System32" / "Shell32.dll") << "x";
  TFileSystem fs;
  fs.MountHostDirectory('c', dir.string());
  EXPECT_TRUE(fs.FileExists("C:\\WINDOWS\\system32\\SHELL32.DLL"));
  EXPECT_TRUE(fs.DirectoryExists("c:\\windows"));
  EXPECT_FALSE(fs.FileExists("C:\\Windows\\System32\\Shell32.dll\\x"));
  EXPECT_FALSE(fs.FileExists("C:\\Windows\\explorer.exe"));
  // A missing directory is refused at the mount itself, not reported later as a drive without
  // files.
  EXPECT_THROW(fs.MountHostDirectory('d', (dir / "missing").string()), EInputError);
  std::filesystem::remove_all(dir);
}

TEST(FileSystem, HostPathsOfAHostDirectoryDrive) {
  const auto dir = std::filesystem::temp_directory_path() / ("regsweep-fs-host-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "App" / "Images");
  std::ofstream(dir / "App" / "Images" / "Skin.xml") << "x";
  TFileSystem fs;
  fs.MountHostDirectory('c', dir.string());
  fs.AddFile("D:\\App\\Tool.exe");
  const std::string root = dir.string();
  const struct {
    const char* Path;
    // No value means the path has no place on the host. A value does not promise that the file
    // exists: New.xml gets one because its folder does.
    std::optional<std::string> Host;
  } cases[] = {
      {"C:\\APP\\images\\SKIN.XML", root + "/App/Images/Skin.xml"},  // the host's spelling
      {"c:/App/Images", root + "/App/Images"},
      {"C:\\App\\Images\\New.xml", root + "/App/Images/New.xml"},  // a new file, named as written
      {"C:\\App\\Images\\New.xml. ", root + "/App/Images/New.xml"},
      {"C:\\App\\Missing\\New.xml", std::nullopt},     // its folder is not there
      {"C:\\App\\Images\\Skin.xml\\x", std::nullopt},  // a file is no folder
      {"C:\\App\\New\\", std::nullopt},
      {"C:\\App\\New\\..", root + "/App"},
      {"C:\\App\\Images\\Skin.xml\\..\\..\\Gone\\..", root + "/App"},
      {"D:\\App\\Tool.exe", std::nullopt},  // a listed drive has no host files
      {"E:\\x", std::nullopt},
      {"relative\\x", std::nullopt},
  };
  // Dot-dot parts are resolved in the text before the host is looked at.
  // "App\Images\Skin.xml\..\..\Gone\.." shrinks to App\Images, then App, then App\Gone, then App
  // again, so neither the missing Gone nor the file used as a folder matters.
  for (const auto& c : cases) EXPECT_EQ(fs.HostPath(c.Path), c.Host) << c.Path;
  // A file made after its folder was listed is still found, under the name it was asked by.
  EXPECT_FALSE(fs.FileExists("C:\\App\\Images\\Late.xml"));
  std::ofstream(dir / "App" / "Images" / "Late.xml") << "x";
  EXPECT_EQ(fs.HostPath("C:\\App\\Images\\Late.xml"), root + "/App/Images/Late.xml");
  std::filesystem::remove_all(dir);
}

TEST(FileSystem, SystemFolderIsRedirectedUnlessTheThreadSwitchesItOff) {
  TFileSystem fs;
  LoadFileManifest(fs,
                   "C:\\Windows\\System32\\only64.dll\nC:\\Windows\\SysWOW64\\only32.dll\n"
                   "C:\\Windows\\System32\\drivers\\etc\\hosts\n",
                   "m");
  // From here System32 paths are answered from SysWOW64, and Sysnative is the name that still
  // reaches the real System32. Each DLL is listed in one of the two folders, so a hit tells which
  // one was searched.
  fs.SetRedirection("C:\\Windows\\System32", "C:\\Windows\\SysWOW64");
  // An assertion that stops the test, since the expectations up to the switch-off mean nothing if
  // the thread starts with redirection off.
  ASSERT_TRUE(TFileSystem::ThreadRedirectionEnabled());
  EXPECT_FALSE(fs.FileExists("C:\\Windows\\System32\\only64.dll"));
  EXPECT_TRUE(fs.FileExists("C:\\Windows\\system32\\only32.dll"));
  EXPECT_TRUE(fs.FileExists("C:\\Windows\\Sysnative\\only64.dll"));
  EXPECT_TRUE(fs.FileExists("C:\\Windows\\System32\\drivers\\etc\\hosts"));  // exempt from redirection
  TFileSystem::SetThreadRedirectionEnabled(false);
  EXPECT_TRUE(fs.FileExists("C:\\Windows\\System32\\only64.dll"));
  EXPECT_FALSE(fs.FileExists("C:\\Windows\\System32\\only32.dll"));
  TFileSystem::SetThreadRedirectionEnabled(true);
}

TEST(FileSystem, RedirectionMayApplyUnderAFolderOnlyWhereTheSwitchCanChangeALeadingPart) {
  TFileSystem fs;
  LoadFileManifest(fs,
                   "C:\\Windows\\System32\\only64.dll\nC:\\Windows\\SysWOW64\\only32.dll\nC:\\Tools\\a.exe\n"
                   "C:\\Windows\\notepad.exe\n",
                   "m");
  fs.SetRedirection("C:\\Windows\\System32", "C:\\Windows\\SysWOW64");
  const struct {
    const char* Folder;
    bool May;
  } cases[] = {
      {"C:\\", true},
      {"C:\\Windows\\", true},
      {"C:\\Windows\\System32\\", true},
      {"C:\\Windows\\System32\\x\\", true},
      {"C:\\Windows\\Sysnative\\", true},
      {"C:\\Tools\\", false},
      {"C:\\Windows\\SysWOW64\\", false},
      {"C:\\Windows\\System\\", false},
      {"D:\\Windows\\", false},
      {"Windows\\", false},
  };
  const char* names[] = {"System32", "Sysnative", "only64.dll x", "only32.dll", "a.exe", "..", ".", "notepad.exe"};
  for (const auto& c : cases) {
    EXPECT_EQ(fs.RedirectionMayApplyUnder(c.Folder), c.May) << c.Folder;
    // The query is one-sided: true says that the switch may matter, so equal answers would still
    // be right there. False is a promise, and that is what the loop below checks.
    if (c.May) continue;
    for (const char* name : names) {
      // The first answer must be taken before the switch goes off, and the switch is back on
      // before the comparison, so a failed expectation leaves the thread as it was.
      const auto on = fs.AnyLeadingPartExists(c.Folder, name);
      TFileSystem::SetThreadRedirectionEnabled(false);
      const auto off = fs.AnyLeadingPartExists(c.Folder, name);
      TFileSystem::SetThreadRedirectionEnabled(true);
      EXPECT_EQ(on, off) << c.Folder << name;
    }
  }
}

TEST(FileSystem, RedirectionMayApplyOnlyWhereTheSwitchCanChangeAnAnswer) {
  TFileSystem fs;
  LoadFileManifest(
      fs,
      "C:\\Windows\\System32\\only64.dll\nC:\\Windows\\SysWOW64\\only32.dll\nC:\\Windows\\System32x\\a.dll\n"
      "C:\\Windows\\notepad.exe\nD:\\Windows\\System32\\only64.dll\n",
      "m");
  EXPECT_FALSE(fs.RedirectionMayApply("C:\\Windows\\System32\\only64.dll"));  // no redirection set
  fs.SetRedirection("C:\\Windows\\System32", "C:\\Windows\\SysWOW64");
  const struct {
    const char* Path;
    bool May;
  } cases[] = {
      {"C:\\Windows\\System32\\only64.dll", true},
      {"c:/windows/system32/only32.dll", true},
      {"C:\\Windows\\System32", true},
      {"C:\\Windows\\Sysnative\\only64.dll", true},
      {"C:\\Windows\\System32.\\only64.dll", true},
      {"C:\\Windows\\x\\..\\System32\\only64.dll", true},
      {"C:\\Windows\\System32x\\a.dll", false},
      {"C:\\Windows\\notepad.exe", false},
      {"C:\\Windows\\SysWOW64\\only32.dll", false},
      {"D:\\Windows\\System32\\only64.dll", false},
      {"only64.dll", false},
      {"C:\\Win|dows\\System32\\only64.dll", false},
  };
  // System32x\a.dll and the D: copy of only64.dll are in the manifest, so their rows compare
  // answers about files that exist. They show that a name merely beginning with System32 does not
  // count, and that the pair holds for its own drive.
  for (const auto& c : cases) {
    EXPECT_EQ(fs.RedirectionMayApply(c.Path), c.May) << c.Path;
    // Existence is asked both as a file and as anything at all, because a path such as System32
    // itself is a folder and FileExists alone would say false either way.
    const bool on = fs.FileExists(c.Path), onAny = fs.Exists(c.Path);
    TFileSystem::SetThreadRedirectionEnabled(false);
    const bool off = fs.FileExists(c.Path), offAny = fs.Exists(c.Path);
    TFileSystem::SetThreadRedirectionEnabled(true);
    if (!c.May) {
      EXPECT_EQ(on, off) << c.Path;
      EXPECT_EQ(onAny, offAny) << c.Path;
    }
  }
}
