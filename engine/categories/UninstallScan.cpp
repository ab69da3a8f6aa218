// Uninstall entries and the installed-programs cache.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanAddRemovePrograms() {}
void TRegistryScan::ScanARPCache() {}

}  // namespace engine
