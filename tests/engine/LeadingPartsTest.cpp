// The one-pass test of a name's leading parts against asking FileDirectoryExistsWow64 for each in turn: the
// same answer for folders and names on both sides of redirection, the program-files swap and odd names.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

constexpr const char* kFiles = R"(C:\Windows\notepad.exe
C:\Windows\System32\native.exe
C:\Windows\System32\catroot\cat.dat
C:\Windows\SysWOW64\wow.dll
C:\Program Files\Only64\tool.exe
C:\Program Files (x86)\Only32\app.exe
C:\Program Files (x86)x\odd.exe
C:\Legacy.exe
C:\Tools\sub.exe\
C:\Tools\a b.exe
C:\Tools\..x
)";

// Without a 64-bit program-files folder, "c:\" + "program files" is found only through the swap.
constexpr const char* kOnly32Files = "C:\\Program Files (x86)\\App\\a.exe\nC:\\Windows\\notepad.exe\n";

class TPathScan : public TRegistryScan {
 public:
  explicit TPathScan(TSystemInfoEx* info) {
    FSystemInfo = info;
    FRegistry = std::make_unique<sysinfo::TRegistryEx>(info->RegAccess(), info->IsWin64());
  }
};

bool EachInTurn(const TRegistryScan& scan, const std::string& folder, const std::string& name) {
  for (int k = 1; k <= static_cast<int>(name.size()); ++k)
    if (scan.FileDirectoryExistsWow64(folder + platform::Copy(name, 1, k), false)) return true;
  return false;
}

const char* const kFolders[] = {
    "c:\\",
    "c:\\windows\\",
    "c:\\windows\\system32\\",
    "c:\\windows\\sysnative\\",
    "c:\\tools\\",
    "c:\\program files\\",
    "c:\\program files (x86)\\",
    "C:\\Program Files (x86)\\",
    "c:/tools/",
    "c:\\program files\\x\\..\\",
    "c:\\tools",
    "c:\\to?ls\\",
    "relative\\",
    "e:\\",
    "c:\\windows\\system32\\catroot\\",
};
const char* const kNames[] = {
    "notepad.exe /s",
    "system32",
    "syswow64",
    "sysnative",
    "native.exe",
    "wow.dll",
    "only64",
    "only32",
    "tool.exe",
    "app.exe",
    "legacy.exe -x",
    "sub.exe",
    "a b.exe",
    "..x",
    "..",
    "...",
    ". .x",
    " .",
    "program files (x86)x",
    "program files",
    "catroot",
    "cat.dat",
    "a?b",
    "no/sep",
    "",
    "missing",
    "t..",
};

}  // namespace

TEST(LeadingParts, OnePassGivesTheAnswerOfEachPartInTurn) {
  struct TFailingSource : platform::IFileSource {
    platform::TFileKind Lookup(const std::vector<std::string>&) const override {
      throw std::runtime_error("device not ready");
    }
  };
  const char* const xp = R"({"version":{"major":5,"minor":1,"platform":"nt"},"win64":false,
                             "environment":{"windir":"C:\\Windows","ProgramFiles":"C:\\Program Files"}})";
  const std::pair<const char*, const char*> machines[] = {{"", kFiles}, {xp, kFiles}, {"", kOnly32Files}};
  for (const auto& [profile, files] : machines) {
    TTestMachine m({}, files, profile);
    m->Files.Mount('E', std::make_shared<TFailingSource>());
    TSystemInfoEx info;
    TPathScan scan(&info);
    int found = 0, missing = 0;
    for (const char* folder : kFolders)
      for (const char* name : kNames) {
        const bool expected = EachInTurn(scan, folder, name);
        EXPECT_EQ(scan.AnyLeadingPartExistsWow64(folder, name), expected) << folder << " + " << name;
        EXPECT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled());
        ++(expected ? found : missing);
      }
    EXPECT_GT(found, 10) << profile;
    EXPECT_GT(missing, 30) << profile;
  }
}
