// What repairing a list of findings removes from the registry, worked out before anything changes: every
// key and value by the name the store keeps it under, each once, and for each finding what it needs or why
// it cannot be repaired.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cli/RepairFindings.h"

namespace platform {
class TRegistryStore;
}

namespace cli {

class THiveTargets;

struct TRemoval {
  bool WholeKey = true;   // the key and everything below it; else one value of the key
  std::string FullName;   // the key where the store keeps it (see StoredFullName)
  std::string ValueName;  // for a value
  size_t Place = 0;       // for a value: its place among the key's values, so that undo puts it back there
};

struct TPlannedFinding {
  TRequestedFinding Finding;
  std::vector<size_t> Removals;  // into TRepairPlan::Removals
  std::string Problem;           // why it is not repaired; empty when it will be
};

struct TRepairPlan {
  std::vector<TPlannedFinding> Findings;
  std::vector<TRemoval> Removals;  // none inside a key that is removed whole
};

// Findings for which excluded answers true are not repaired. A key reached through a merged view is
// removed on both sides, so that it is gone from the view; a key that holds a link, that is a root or that
// holds a hive's mount point is not removed.
TRepairPlan PlanRepair(const platform::TRegistryStore& store, const std::vector<TRequestedFinding>& findings,
                       const THiveTargets& hives, const std::function<bool(const TFindingFields&)>& excluded);

}  // namespace cli
