// File extensions scan: empty per-user file extension entries.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"

namespace engine {

namespace {
constexpr const char* kFileExts = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";
// An entry with no values of its own still counts when one of these lists a program for it.
constexpr const char* kOpenWithKeys[] = {"\\OpenWithList", "\\OpenWithProgids"};
// Shell bookkeeping that lives among the entries but is not an extension.
constexpr const char* kNeverReported[] = {"ddecache", "openwithlist"};

class TFileExtensionsCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanFileExtensions();
};
}  // namespace

void TFileExtensionsCheck::ScanFileExtensions() {
  sysinfo::TRegistryEx& reg = Registry();
  const platform::TStringList entries = SubkeyNamesOf(reg, platform::HKEY_CURRENT_USER, kFileExts);
  const int32_t n = entries.Count();
  for (int32_t i = 0; i < n; ++i) {
    if (Aborted()) return;
    const std::string& entry = entries[i];
    RaiseProgress(stFileExtensions, i, n, 0, 100, EntryText(kFileExts, entry));
    const std::string key = std::string(kFileExts) + "\\" + entry;
    platform::TStringList names;
    // A set default value counts as a value of the entry itself.
    if (!reg.OpenKey(key, false)) continue;
    reg.GetValueNames(names);
    reg.CloseKey();
    bool filled = !names.Empty();
    for (const char* openWith : kOpenWithKeys) {
      if (filled) break;
      if (!reg.OpenKey(key + openWith, false)) continue;
      ValueNames(reg, names);
      filled = !names.Empty();
      reg.CloseKey();
    }
    if (filled) continue;
    bool bookkeeping = false;
    for (const char* name : kNeverReported) bookkeeping = bookkeeping || platform::SameText(entry, name);
    if (!bookkeeping) Report(stFileExtensions, platform::HKEY_CURRENT_USER, key, "", "", rtNoData);
  }
}

void TRegistryScan::ScanFileExtensions() { TFileExtensionsCheck(*this).ScanFileExtensions(); }

}  // namespace engine
