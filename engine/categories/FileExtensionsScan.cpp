// File extensions scan: empty per-user file extension entries.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"

namespace engine {

namespace {
constexpr const char* kFileExts = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";
// An entry with no values of its own still counts when one of these lists a program for it.
constexpr const char* kOpenWithKeys[] = {"\\OpenWithList", "\\OpenWithProgids"};
// Progress comes for every entry; one whose key does not open counts as filled.
constexpr TWalkShape kShape{stFileExtensions, TListing::Subkeys, TEntryKey::AfterProgress};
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
  Walk(reg, kShape, platform::HKEY_CURRENT_USER, kFileExts, 0, 100, [&](const TWalkEntry& entry) {
    const std::string& key = entry.Key;
    // A set default value counts as a value of the entry itself.
    platform::TStringList names;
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
    if (filled) return;
    bool bookkeeping = false;
    for (const char* name : kNeverReported) bookkeeping = bookkeeping || platform::SameText(entry.Name, name);
    if (!bookkeeping) Report(stFileExtensions, platform::HKEY_CURRENT_USER, key, "", "", rtNoData);
  });
}

void TRegistryScan::ScanFileExtensions() { TFileExtensionsCheck(*this).ScanFileExtensions(); }

}  // namespace engine
