// IsValidPath and the path helpers on arbitrary text against a small file tree on a 64-bit Windows 7 profile:
// nothing escapes, every answer is the same when asked again, and the thread's redirection is as it was.
#include <memory>
#include <string>

#include "engine/RegistryScan.h"
#include "fuzz/FuzzInput.h"
#include "inputs/manifest/FileManifest.h"
#include "inputs/profile/ProfileJson.h"
#include "platform/Machine.h"
#include "platform/files/FileSystem.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInfoEx.h"

using namespace platform;

namespace {
constexpr const char* kFiles = R"(C:\Windows\notepad.exe
C:\Windows\System32\shell32.dll
C:\Windows\System32\rundll32.exe
C:\Windows\System32\native.exe
C:\Windows\SysWOW64\shell32.dll
C:\Program Files\Only64\tool.exe
C:\Program Files (x86)\Only32\app.exe
C:\Program Files (x86)\Common Files\x.dll
C:\Legacy.exe
C:\Tools\tool.v2.exe
C:\Tools\sub.exe\
C:\Data\log:1
C:\Users\Default\AppData\Roaming\a.exe
D:\present.exe
)";

// A scanner judging paths with a run's system information, without running a scan.
class TPathScan : public engine::TRegistryScan {
 public:
  explicit TPathScan(sysinfo::TSystemInfoEx* info) {
    FSystemInfo = info;
    FRegistry = std::make_unique<sysinfo::TRegistryEx>(info->RegAccess(), info->IsWin64());
  }
};

struct TAnswers {
  bool Valid, Full, Bare, Rundll;
  std::string Expanded;
  bool operator==(const TAnswers&) const = default;
};

TAnswers Ask(const TPathScan& scan, const std::string& path, bool bareName, engine::TCheckMode mode) {
  return {scan.IsValidPath(path, bareName, mode), scan.IsValidFile(path), scan.IsValidFile(path, bareName),
          scan.HandleRundll32(path, bareName), scan.GetExpandPath(path)};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzInput(data, size, "fuzz path", [](std::string_view text, const std::string&) {
    static TMachine* machine = [] {
      auto* m = new TMachine;
      m->ApplyProfile(DefaultSystemProfile());
      LoadFileManifest(m->Files, kFiles, "fuzz files");
      return m;
    }();
    TScopedMachine scope(*machine);
    sysinfo::TSystemInfoEx info;
    const TPathScan scan(&info);
    // The first byte picks the bare-name flag and the mode; the rest is the registry text.
    const unsigned char options = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const std::string path(text.substr(text.empty() ? 0 : 1));
    const bool redirection = TFileSystem::ThreadRedirectionEnabled();
    const engine::TCheckMode mode = (options >> 1) & 1 ? engine::TCheckMode::SkipPreparation : engine::TCheckMode::Full;
    const TAnswers first = Ask(scan, path, options & 1, mode);
    fuzz::Check(TFileSystem::ThreadRedirectionEnabled() == redirection, "the thread's redirection was left changed");
    fuzz::Check(Ask(scan, path, options & 1, mode) == first, "the same text judged twice differently");
  });
}
