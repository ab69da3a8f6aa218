// Uninstall entries and the installed-programs cache.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
constexpr const char* kUninstall = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const char* kUninstall32 = "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const char* kCache = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache";
constexpr const char* kCache32 =
    "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache";

// One row per registry view; the uninstall walk reads its uninstall key, the cache walk judges the view's
// cache against it.
struct TWalk {
  bool Win64;
  const char* CacheKey;
  const char* UninstallKey;
  int32_t Base, Span;
};
constexpr TWalk kWalks[] = {
    {true, kCache, kUninstall, 0, 50},
    {true, kCache32, kUninstall32, 50, 50},
    {false, kCache, kUninstall, 0, 100},
};

// Searched in the upper-cased value names joined with line breaks, so a name containing one counts.
constexpr const char* kMarkers[] = {"UNINSTALLSTRING", "SYSTEMCOMPONENT"};
// The first of these holding text is the uninstaller.
constexpr const char* kUninstallers[] = {"UninstallString", "QuietUninstallString"};

constexpr uint32_t kRoot = platform::HKEY_LOCAL_MACHINE;

class TUninstallCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanAddRemovePrograms();
  void ScanARPCache();
};
}  // namespace

void TUninstallCheck::ScanAddRemovePrograms() {
  sysinfo::TRegistryEx& reg = Registry();
  for (const TWalk& walk : kWalks) {
    if (walk.Win64 != SystemInfo().IsWin64()) continue;
    if (Aborted()) return;
    const std::string uninstallKey = walk.UninstallKey;
    const platform::TStringList entries = SubkeyNamesOf(reg, kRoot, uninstallKey);
    const int32_t n = entries.Count();
    for (int32_t i = 0; i < n; ++i) {
      if (Aborted()) return;
      const std::string& entry = entries[i];
      RaiseProgress(stAddRemovePrograms, i, n, walk.Base, walk.Span, EntryText(uninstallKey, entry));
      const std::string key = uninstallKey + "\\" + entry;
      if (!reg.OpenKey(key, false)) continue;
      platform::TStringList names;
      ValueNames(reg, names);
      const std::string joined = platform::UpperCase(names.Text());
      bool marked = false;
      for (const char* marker : kMarkers) marked = marked || joined.find(marker) != std::string::npos;
      if (marked) {
        std::string uninstaller;
        for (const char* value : kUninstallers)
          if (uninstaller.empty()) StringValue(reg, value, uninstaller);
        // A system component without an uninstaller keeps an empty text, which passes.
        if (PathFails(uninstaller)) Report(stAddRemovePrograms, kRoot, key, "", "", rtRequiredUninstall);
      } else if (!reg.HasSubKeys()) {
        Report(stAddRemovePrograms, kRoot, key, "", "", rtUninstall);
      }
      reg.CloseKey();
    }
  }
}

void TUninstallCheck::ScanARPCache() {
  sysinfo::TRegistryEx& reg = Registry();
  for (const TWalk& walk : kWalks) {
    if (walk.Win64 != SystemInfo().IsWin64()) continue;
    if (Aborted()) return;
    const std::string cacheKey = walk.CacheKey;
    const platform::TStringList cached = SubkeyNamesOf(reg, kRoot, cacheKey);
    const int32_t n = cached.Count();
    for (int32_t i = 0; i < n; ++i) {
      if (Aborted()) return;
      const std::string& entry = cached[i];
      RaiseProgress(stARPCache, i, n, walk.Base, walk.Span, EntryText(cacheKey, entry));
      if (!reg.OpenKey(walk.UninstallKey, false)) continue;
      // Relative to the open uninstall key.
      if (!reg.KeyExistsEx(entry)) Report(stARPCache, kRoot, cacheKey + "\\" + entry, "", "", rtRequiredUninstall);
      reg.CloseKey();
    }
  }
}

void TRegistryScan::ScanAddRemovePrograms() { TUninstallCheck(*this).ScanAddRemovePrograms(); }
void TRegistryScan::ScanARPCache() { TUninstallCheck(*this).ScanARPCache(); }

}  // namespace engine
