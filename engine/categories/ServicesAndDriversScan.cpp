// Services, device drivers and legacy virtual devices.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanDeviceDrivers() {}
void TRegistryScan::ScanWindowsServices() {}
void TRegistryScan::ScanVirtualDevices() {}

}  // namespace engine
