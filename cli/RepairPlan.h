// What repairing a list of findings removes from the registry, worked out before anything changes: every
// key and value by the name the store keeps it under, each once, and for each finding what it needs, why
// it is kept, or why it cannot be repaired.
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
  std::string Problem;           // why it cannot be repaired; empty when it can
  std::string Kept;              // why it is kept by choice (the exclusion list, its action); not a failure
  bool AlreadyGone = false;      // the scan saw the entry, and it is no longer there: nothing to do
};

struct TRepairPlan {
  std::vector<TPlannedFinding> Findings;
  std::vector<TRemoval> Removals;  // none inside a key that is removed whole
};

struct TPlanRules {
  // Whether the exclusion list covers a finding: it is then kept.
  std::function<bool(const TFindingFields&)> Excluded;
  // Why no file holds what a removal takes (the entry is only in a view regsweep built), or empty.
  std::function<std::string(const TRemoval&)> NotHeld;
  // Findings that carry no fingerprint of what the scan saw are repaired as the registry is now.
  bool Force = false;
  // Findings that may rest on a missing file are repaired although their scan had no file tree.
  bool FilesAreMissing = false;
};

// A finding is repaired only when its entry still is what the scan saw (its fingerprint), its proposed
// action is a deletion, and the exclusion list does not cover it. A key reached through a merged view is
// removed on both sides, so that it is gone from the view; a key that holds a link, that is a root or that
// holds a hive's mount point is not removed.
TRepairPlan PlanRepair(const platform::TRegistryStore& store, const std::vector<TRequestedFinding>& findings,
                       const THiveTargets& hives, const TPlanRules& rules);

}  // namespace cli
