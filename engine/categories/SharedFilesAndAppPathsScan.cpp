// Shared-file counters and registered application paths.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanSharedPrograms() {}
void TRegistryScan::ScanSoftwareLocations() {}

}  // namespace engine
