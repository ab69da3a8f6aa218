// Obsolete software scan: empty software keys of the user and the machine.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanObsoleteSoftware() {}

}  // namespace engine
