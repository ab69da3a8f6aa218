// Unwanted software scan: traces of known unwanted programs from the database.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanSpywareVirus() {}

}  // namespace engine
