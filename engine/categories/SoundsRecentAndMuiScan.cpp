// Event sounds, recent-file lists of the common dialogs, and the MUI cache.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanSoundsAndAppevents() {}
void TRegistryScan::ScanMRUAndHistoryLists() {}
void TRegistryScan::ScanMUICache() {}

}  // namespace engine
