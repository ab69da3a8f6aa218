// Custom controls scan: COM classes, type libraries and interfaces whose servers are gone.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanCustomControls() {}

}  // namespace engine
