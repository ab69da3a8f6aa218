// Installed fonts and help files.
#include "engine/RegistryScanner.h"

namespace engine {

// The check of this group is not built yet: its categories run and report nothing.
void TRegistryScan::ScanWindowsFonts() {}
void TRegistryScan::ScanHelpAndResources() {}

}  // namespace engine
