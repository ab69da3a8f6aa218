// Start menu order entries and startup programs.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanStartMenu() {}
void TRegistryScan::ScanStartupPrograms() {}

}  // namespace engine
