// Registry traversal scans: files and folders of a root, and registry integrity.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanIntegrity() {}
void TRegistryScan::ScanFileFolder(TScanType, uint32_t) {}

}  // namespace engine
