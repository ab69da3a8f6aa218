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
constexpr TWalkShape kRecentShape{stMRUAndHistoryLists, TListing::Subkeys, TEntryKey::AfterProgress};
// The cache's names are listed and its key closed; progress names the key alone.
constexpr TWalkShape kMuiShape{stMUICache, TListing::ValueNames, TEntryKey::None, TEntryText::Key};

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
  Walk(reg, kRecentShape, kRoot, kOpenSaveMRU, 0, 100, [&](const TWalkEntry& entry) {
    std::string order;
    if (!StringValue(reg, "MRUList", order)) return;
    // Each character of the order names one entry; a repeated one is looked at again.
    for (const char c : order) {
      if (Aborted()) break;
      const std::string name(1, c);
      std::string file;
      if (StringValue(reg, name, file) && PathFails(file))
        Report(stMRUAndHistoryLists, kRoot, entry.Key, name, file, rtEntryMissingFile, etValueNameDelete);
    }
  });
}

void TSoundsRecentAndMuiCheck::ScanMUICache() {
  // The value names are the file references; their data, the display names, play no part.
  Walk(Registry(), kMuiShape, kRoot, kMUICache, 0, 100, [&](const TWalkEntry& entry) {
    if (PathFails(entry.Name))
      Report(stMUICache, kRoot, kMUICache, entry.Name, "", rtMissingMUIReference, etValueNameDelete);
  });
}

void TRegistryScan::ScanSoundsAndAppevents() { TSoundsRecentAndMuiCheck(*this).ScanSoundsAndAppevents(); }
void TRegistryScan::ScanMRUAndHistoryLists() { TSoundsRecentAndMuiCheck(*this).ScanMRUAndHistoryLists(); }
void TRegistryScan::ScanMUICache() { TSoundsRecentAndMuiCheck(*this).ScanMUICache(); }

}  // namespace engine
