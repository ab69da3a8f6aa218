// What the entry of a finding held when it was found, as a short text that changes whenever the entry
// changes, so that a repair deletes only what the scan saw.
#pragma once

#include <string>

#include "cli/EventWriter.h"

namespace platform {
class TRegistryStore;
}

namespace cli {

// For a key finding the key with everything below it (names, value types and bytes, link targets), on both
// sides of a merged view; for a value finding the value's type and bytes on each side. "absent" when the
// store has no such entry.
std::string FindingFingerprint(const platform::TRegistryStore& store, const TFindingFields& f);

}  // namespace cli
