// Obsolete software scan: empty software keys of the user and the machine.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
// On a 64-bit system the 32-bit programs' keys are a walk of their own.
constexpr TWalkRow kWalks[] = {
    {TWin64::On, platform::HKEY_CURRENT_USER, "\\SOFTWARE", 0, 33},
    {TWin64::On, platform::HKEY_LOCAL_MACHINE, "\\SOFTWARE", 33, 33},
    {TWin64::On, platform::HKEY_LOCAL_MACHINE, "\\SOFTWARE\\Wow6432Node", 66, 34},
    {TWin64::Off, platform::HKEY_CURRENT_USER, "\\SOFTWARE", 0, 50},
    {TWin64::Off, platform::HKEY_LOCAL_MACHINE, "\\SOFTWARE", 50, 50},
};

// Policies hold settings an administrator may set later; an empty one is not a leftover.
bool IsPolicies(const std::string& name) { return platform::UpperCase(name) == "POLICIES"; }
// An entry's own key is left to the emptiness test.
constexpr TWalkShape kShape{stObsoleteSoftware, TListing::Subkeys, TEntryKey::None, TEntryText::KeyAndName, IsPolicies};

class TObsoleteSoftwareCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanObsoleteSoftware();
};
}  // namespace

void TObsoleteSoftwareCheck::ScanObsoleteSoftware() {
  ForEachWalk(kWalks, [&](const TWalkRow& walk) {
    Walk(Registry(), kShape, walk, [&](const TWalkEntry& entry) {
      if (FScan.IsEmpty(walk.Root, platform::ToWide(entry.Key), true))
        Report(stObsoleteSoftware, walk.Root, entry.Key, "", "", rtNoData);
    });
  });
}

void TRegistryScan::ScanObsoleteSoftware() { TObsoleteSoftwareCheck(*this).ScanObsoleteSoftware(); }

}  // namespace engine
