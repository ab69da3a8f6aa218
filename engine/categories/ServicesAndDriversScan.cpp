// Services, device drivers and legacy virtual devices.
#include "engine/categories/CategoryCheck.h"
#include "sysinfo/RegistryEx.h"

namespace engine {

namespace {
constexpr uint32_t kRoot = platform::HKEY_LOCAL_MACHINE;
constexpr const char* kServices = "\\SYSTEM\\CurrentControlSet\\Services";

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
  const platform::TStringList services = SubkeyNamesOf(reg, kRoot, kServices);
  const int32_t n = services.Count();
  for (int32_t i = 0; i < n; ++i) {
    if (Aborted()) return;
    const std::string& service = services[i];
    RaiseProgress(stWindowsServices, i, n, 0, 100, EntryText(kServices, service));
    const std::string key = std::string(kServices) + "\\" + service;
    if (!reg.OpenKey(key, false)) continue;
    std::string image;
    // A service without its program is removed whole; the value name only says what was judged.
    if (StringValue(reg, "ImagePath", image) && PathFails(image))
      Report(stWindowsServices, kRoot, key, "ImagePath", image, rtImagePath, etKeyDelete);
    reg.CloseKey();
  }
}

void TServicesAndDriversCheck::ScanVirtualDevices() {
  const std::unique_ptr<sysinfo::TRegistryEx> reg = NewRegistry();
  reg->SetRootKey(kRoot);
  for (const TVirtualDeviceWalk& walk : kVirtualDeviceWalks) {
    if (Aborted()) return;
    FScan.TraversalRegistry(stVirtualDevices, *reg, kRoot, walk.KeyPath, nullptr, walk.Progress);
  }
}

void TRegistryScan::ScanWindowsServices() { TServicesAndDriversCheck(*this).ScanWindowsServices(); }
void TRegistryScan::ScanVirtualDevices() { TServicesAndDriversCheck(*this).ScanVirtualDevices(); }

}  // namespace engine
