// File associations scan: broken extensions, program identifiers, verbs and shell extension handlers.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanFileAssociations() {}

}  // namespace engine
