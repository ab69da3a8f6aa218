// Obsolete software scan: empty software keys of the user and the machine.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
struct TWalk {
  bool Win64;
  uint32_t Root;
  const char* KeyPath;
  int32_t Base, Span;
};
// On a 64-bit system the 32-bit programs' keys are a walk of their own.
constexpr TWalk kWalks[] = {
    {true, platform::HKEY_CURRENT_USER, "\\SOFTWARE", 0, 33},
    {true, platform::HKEY_LOCAL_MACHINE, "\\SOFTWARE", 33, 33},
    {true, platform::HKEY_LOCAL_MACHINE, "\\SOFTWARE\\Wow6432Node", 66, 34},
    {false, platform::HKEY_CURRENT_USER, "\\SOFTWARE", 0, 50},
    {false, platform::HKEY_LOCAL_MACHINE, "\\SOFTWARE", 50, 50},
};

class TObsoleteSoftwareCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanObsoleteSoftware();
};
}  // namespace

void TObsoleteSoftwareCheck::ScanObsoleteSoftware() {
  sysinfo::TRegistryEx& reg = Registry();
  for (const TWalk& walk : kWalks) {
    if (walk.Win64 != SystemInfo().IsWin64()) continue;
    if (Aborted()) return;
    const platform::TStringList names = SubkeyNamesOf(reg, walk.Root, walk.KeyPath);
    const int32_t n = names.Count();
    for (int32_t i = 0; i < n; ++i) {
      if (Aborted()) return;
      const std::string& name = names[i];
      // Policies hold settings an administrator may set later; an empty one is not a leftover.
      if (platform::UpperCase(name) == "POLICIES") continue;
      RaiseProgress(stObsoleteSoftware, i, n, walk.Base, walk.Span, EntryText(walk.KeyPath, name));
      const std::string key = std::string(walk.KeyPath) + "\\" + name;
      if (FScan.IsEmpty(walk.Root, platform::ToWide(key), true))
        Report(stObsoleteSoftware, walk.Root, key, "", "", rtNoData);
    }
  }
}

void TRegistryScan::ScanObsoleteSoftware() { TObsoleteSoftwareCheck(*this).ScanObsoleteSoftware(); }

}  // namespace engine
