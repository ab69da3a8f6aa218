// Making a repair's removals: keys through TRegistryEx.DeleteKeyEx and values through the registry object,
// as a host of the scanner repairs; and the same removals on a store of their own, for a hive's copy.
#pragma once

#include <string>
#include <vector>

#include "cli/RepairPlan.h"

namespace sysinfo {
class TRegistryEx;
}

namespace cli {

// Makes every removal on the current machine's registry; for each, empty when it is done, else why not.
std::vector<std::string> MakeRemovals(const std::vector<TRemoval>& removals, sysinfo::TRegistryEx& registry);

// Makes the removals directly on a store (one holding a hive's own copy); a key or value already missing
// is left as it is.
void MakeRemovals(const std::vector<TRemoval>& removals, platform::TRegistryStore& store);

}  // namespace cli
