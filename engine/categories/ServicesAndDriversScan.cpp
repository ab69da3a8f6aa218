// Services, device drivers and legacy virtual devices.
#include "engine/categories/CategoryCheck.h"
#include "sysinfo/RegistryEx.h"

namespace engine {

namespace {
constexpr uint32_t kRoot = platform::HKEY_LOCAL_MACHINE;
constexpr const char* kServices = "\\SYSTEM\\CurrentControlSet\\Services";

constexpr TWalkShape kServiceShape{stWindowsServices, TListing::Subkeys, TEntryKey::AfterProgress};

struct TVirtualDeviceWalk {
  const char* KeyPath;
  int32_t Progress;
};
constexpr TVirtualDeviceWalk kVirtualDeviceWalks[] = {
    {"\\SYSTEM\\CurrentControlSet\\Services\\VxD", 50},
    {"\\SYSTEM\\CurrentControlSet\\Control\\VirtualDeviceDrivers", 100},
};

class TServicesAndDriversCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanWindowsServices();
  void ScanVirtualDevices();
};
}  // namespace

// Drivers are judged through their service entries; this category only frames its begin and end.
void TRegistryScan::ScanDeviceDrivers() {}

void TServicesAndDriversCheck::ScanWindowsServices() {
  sysinfo::TRegistryEx& reg = Registry();
  Walk(reg, kServiceShape, kRoot, kServices, 0, 100, [&](const TWalkEntry& entry) {
    std::string image;
    // A service without its program is removed whole; the value name only says what was judged.
    if (StringValue(reg, "ImagePath", image) && PathFails(image))
      Report(stWindowsServices, kRoot, entry.Key, "ImagePath", image, rtImagePath, etKeyDelete);
  });
}

void TServicesAndDriversCheck::ScanVirtualDevices() {
  const std::unique_ptr<sysinfo::TRegistryEx> reg = NewRegistry();
  reg->SetRootKey(kRoot);
  ForEachWalk(kVirtualDeviceWalks, [&](const TVirtualDeviceWalk& walk) {
    FScan.TraversalRegistry(stVirtualDevices, *reg, kRoot, walk.KeyPath, nullptr, walk.Progress);
  });
}

void TRegistryScan::ScanWindowsServices() { TServicesAndDriversCheck(*this).ScanWindowsServices(); }
void TRegistryScan::ScanVirtualDevices() { TServicesAndDriversCheck(*this).ScanVirtualDevices(); }

}  // namespace engine
