// File extensions scan: empty per-user file extension entries.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanFileExtensions() {}

}  // namespace engine
