// Event sounds, recent-file lists of the common dialogs, and the MUI cache.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"

namespace engine {

namespace {
constexpr uint32_t kRoot = platform::HKEY_CURRENT_USER;
constexpr const char* kSchemes = "\\AppEvents\\Schemes\\Apps";
constexpr const char* kOpenSaveMRU = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
constexpr const char* kMUICache = "\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache";

class TSoundsRecentAndMuiCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanSoundsAndAppevents();
  void ScanMRUAndHistoryLists();
  void ScanMUICache();
};
}  // namespace

void TSoundsRecentAndMuiCheck::ScanSoundsAndAppevents() {
  const std::unique_ptr<sysinfo::TRegistryEx> reg = NewRegistry();
  reg->SetRootKey(kRoot);
  FScan.TraversalRegistry(stSoundsAndAppevents, *reg, kRoot, kSchemes, nullptr, 100);
}

void TSoundsRecentAndMuiCheck::ScanMRUAndHistoryLists() {
  sysinfo::TRegistryEx& reg = Registry();
  const platform::TStringList lists = SubkeyNamesOf(reg, kRoot, kOpenSaveMRU);
  const int32_t n = lists.Count();
  for (int32_t i = 0; i < n && !Aborted(); ++i) {
    const std::string& list = lists[i];
    RaiseProgress(stMRUAndHistoryLists, i, n, 0, 100, EntryText(kOpenSaveMRU, list));
    const std::string key = std::string(kOpenSaveMRU) + "\\" + list;
    std::string order;
    if (!reg.OpenKey(key, false) || !StringValue(reg, "MRUList", order)) continue;
    // Each character of the order names one entry; a repeated one is looked at again.
    for (const char c : order) {
      if (Aborted()) break;
      const std::string name(1, c);
      std::string file;
      if (StringValue(reg, name, file) && PathFails(file))
        Report(stMRUAndHistoryLists, kRoot, key, name, file, rtEntryMissingFile, etValueNameDelete);
    }
  }
  reg.CloseKey();
}

void TSoundsRecentAndMuiCheck::ScanMUICache() {
  sysinfo::TRegistryEx& reg = Registry();
  reg.SetRootKey(kRoot);
  if (!reg.OpenKey(kMUICache, false)) return;
  // The value names are the file references; their data, the display names, play no part.
  platform::TStringList references;
  ValueNames(reg, references);
  reg.CloseKey();
  const int32_t n = references.Count();
  for (int32_t i = 0; i < n; ++i) {
    if (Aborted()) return;
    const std::string& reference = references[i];
    RaiseProgress(stMUICache, i, n, 0, 100, KeyText(kMUICache));
    if (PathFails(reference))
      Report(stMUICache, kRoot, kMUICache, reference, "", rtMissingMUIReference, etValueNameDelete);
  }
}

void TRegistryScan::ScanSoundsAndAppevents() { TSoundsRecentAndMuiCheck(*this).ScanSoundsAndAppevents(); }
void TRegistryScan::ScanMRUAndHistoryLists() { TSoundsRecentAndMuiCheck(*this).ScanMRUAndHistoryLists(); }
void TRegistryScan::ScanMUICache() { TSoundsRecentAndMuiCheck(*this).ScanMUICache(); }

}  // namespace engine
