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
  TWin64 Win64;
  const char* CacheKey;
  const char* UninstallKey;
  int32_t Base, Span;
};
constexpr TWalk kWalks[] = {
    {TWin64::On, kCache, kUninstall, 0, 50},
    {TWin64::On, kCache32, kUninstall32, 50, 50},
    {TWin64::Off, kCache, kUninstall, 0, 100},
};

// Searched in the upper-cased value names joined with line breaks, so a name containing one counts.
constexpr const char* kMarkers[] = {"UNINSTALLSTRING", "SYSTEMCOMPONENT"};
// The first of these holding text is the uninstaller.
constexpr const char* kUninstallers[] = {"UninstallString", "QuietUninstallString"};

constexpr uint32_t kRoot = platform::HKEY_LOCAL_MACHINE;
// Progress comes before an entry is opened; a cached entry is judged against the uninstall key, not opened.
constexpr TWalkShape kUninstallShape{stAddRemovePrograms, TListing::Subkeys, TEntryKey::AfterProgress};
constexpr TWalkShape kCacheShape{stARPCache, TListing::Subkeys};

class TUninstallCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanAddRemovePrograms();
  void ScanARPCache();
};
}  // namespace

void TUninstallCheck::ScanAddRemovePrograms() {
  sysinfo::TRegistryEx& reg = Registry();
  ForEachWalk(kWalks, [&](const TWalk& walk) {
    Walk(reg, kUninstallShape, kRoot, walk.UninstallKey, walk.Base, walk.Span, [&](const TWalkEntry& entry) {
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
        if (PathFails(uninstaller)) Report(stAddRemovePrograms, kRoot, entry.Key, "", "", rtRequiredUninstall);
      } else if (!reg.HasSubKeys()) {
        Report(stAddRemovePrograms, kRoot, entry.Key, "", "", rtUninstall);
      }
    });
  });
}

void TUninstallCheck::ScanARPCache() {
  sysinfo::TRegistryEx& reg = Registry();
  ForEachWalk(kWalks, [&](const TWalk& walk) {
    Walk(reg, kCacheShape, kRoot, walk.CacheKey, walk.Base, walk.Span, [&](const TWalkEntry& entry) {
      if (!reg.OpenKey(walk.UninstallKey, false)) return;
      // Relative to the open uninstall key.
      if (!reg.KeyExistsEx(entry.Name)) Report(stARPCache, kRoot, entry.Key, "", "", rtRequiredUninstall);
      reg.CloseKey();
    });
  });
}

void TRegistryScan::ScanAddRemovePrograms() { TUninstallCheck(*this).ScanAddRemovePrograms(); }
void TRegistryScan::ScanARPCache() { TUninstallCheck(*this).ScanARPCache(); }

}  // namespace engine
