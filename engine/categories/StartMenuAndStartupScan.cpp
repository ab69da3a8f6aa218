// Start menu order entries whose folder is gone, and startup programs that are missing.
#include "engine/categories/CategoryCheck.h"
#include "platform/Machine.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

using platform::TStringList;

namespace {
constexpr uint32_t kUser = 0x80000001u;
constexpr uint32_t kMachine = 0x80000002u;
const std::string kMenuBase =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Start Menu2\\Programs";
constexpr const char* kRun = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRun32 = "\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";

struct TRunWalk {
  uint32_t Root;
  const char* Key;
  int32_t Base, Span;
};
constexpr TRunWalk kRunWalks64[] = {{kUser, kRun, 0, 33}, {kMachine, kRun, 33, 33}, {kMachine, kRun32, 66, 34}};
constexpr TRunWalk kRunWalks32[] = {{kUser, kRun, 0, 50}, {kMachine, kRun, 50, 50}};

class TStartMenuAndStartupCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanStartMenu();
  void ScanStartupPrograms();

 private:
  // One call per menu key, depth first, each with a registry object of its own.
  void MenuWalk(const std::string& keyPath);
  void RunKeyWalk(uint32_t rootKey, const std::string& keyPath, int32_t base, int32_t span);
};
}  // namespace

void TStartMenuAndStartupCheck::ScanStartMenu() { MenuWalk(kMenuBase); }

void TStartMenuAndStartupCheck::MenuWalk(const std::string& k) {
  const std::unique_ptr<sysinfo::TRegistryEx> reg = NewRegistry();
  const TStringList names = SubkeyNamesOf(*reg, kUser, k);
  const int32_t n = names.Count();
  // The key's path below the base: what the folder under each profile's programs folder is called.
  const std::string relative = k.size() > kMenuBase.size() ? k.substr(kMenuBase.size()) : std::string();
  for (int32_t i = 0; i < n; ++i) {
    if (Aborted()) return;
    const std::string& name = names[i];
    RaiseProgress(stStartMenu, i, n, 0, 100, EntryText(k, name));
    const std::string entry = k + "\\" + name;
    if (!reg->OpenKey(entry, false)) continue;
    if (reg->HasSubKeys()) {
      MenuWalk(entry);
      continue;
    }
    const std::string tail = "\\Start Menu\\Programs\\" + relative + "\\" + name;
    const platform::TFileSystem& files = platform::CurrentMachine().Files;
    const bool exists = files.DirectoryExists(SystemInfo().AllUsersProfile() + tail) ||
                        files.DirectoryExists(SystemInfo().UserProfile() + tail);
    if (!exists)
      Report(stStartMenu, kUser, entry, "", "", rtStartMenuFolder);
    else if (!reg->ValueExists("Order"))
      Report(stStartMenu, kUser, entry, "", "", rtNoData);
    reg->CloseKey();
  }
}

void TStartMenuAndStartupCheck::ScanStartupPrograms() {
  const bool win64 = SystemInfo().IsWin64();
  const TRunWalk* walks = win64 ? kRunWalks64 : kRunWalks32;
  const size_t count = win64 ? std::size(kRunWalks64) : std::size(kRunWalks32);
  for (size_t w = 0; w < count; ++w) {
    if (Aborted()) return;
    RunKeyWalk(walks[w].Root, walks[w].Key, walks[w].Base, walks[w].Span);
  }
}

void TStartMenuAndStartupCheck::RunKeyWalk(uint32_t rootKey, const std::string& k, int32_t base, int32_t span) {
  sysinfo::TRegistryEx& reg = Registry();
  reg.SetRootKey(rootKey);
  if (!reg.OpenKey(k, false)) return;
  TStringList names;
  reg.GetValueNames(names);
  const int32_t n = names.Count();
  for (int32_t i = 0; i < n && !Aborted(); ++i) {
    const std::string& name = names[i];
    RaiseProgress(stStartupPrograms, i, n, base, span, EntryText(k, name));
    const platform::TRegDataType t = reg.GetDataType(name);
    if (t != platform::rdString && t != platform::rdExpandString) continue;
    const std::string text = reg.ReadString(name);
    if (!PathFails(text)) continue;
    Report(stStartupPrograms, rootKey, k, name, text, rtMissingProgram, etValueNameDelete);
  }
  reg.CloseKey();
}

void TRegistryScan::ScanStartMenu() { TStartMenuAndStartupCheck(*this).ScanStartMenu(); }
void TRegistryScan::ScanStartupPrograms() { TStartMenuAndStartupCheck(*this).ScanStartupPrograms(); }

}  // namespace engine
