// Turning findings into removals.
#include "cli/RepairPlan.h"

#include <algorithm>

#include "cli/FindingFingerprint.h"
#include "cli/RepairTargets.h"
#include "engine/ScanTypes.h"
#include "platform/registry/KeyTrees.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace cli {

using namespace platform;

namespace {

// The removals one finding needs, or the reason it cannot have them.
std::string Removals(const TRegistryStore& store, const TFindingFields& f, const THiveTargets& hives,
                     std::vector<TRemoval>& out) {
  if (f.Error == "etShortcutsDelete") return "repairing it deletes shortcut files, which regsweep never does";
  // A view into the finding's key, without its leading backslashes: "\SOFTWARE\X" becomes
  // "SOFTWARE\X". A key of backslashes alone becomes empty and is caught by the root key test
  // below.
  std::string_view path = f.Key;
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  const HKEY root = RootKeyFromName(f.Root);
  const bool wholeKey = f.Error == "etKeyDelete";
  if (wholeKey && path.empty()) return "a root key is never removed";
  const TRegKeyRef ref = store.FindRef(store.RootRef(root), path);
  if (!ref) return "no such key";
  // One key may resolve to two stored nodes; each one present gets its own removal under its own
  // stored name.
  for (const TRegKeyNode* side : {ref.First, ref.Second}) {
    if (!side) continue;
    const std::string name = StoredFullName(*side);
    if (wholeKey) {
      // Tested again on the node found, since a path that is not empty could still resolve to a
      // root.
      if (!side->Parent()) return "a root key is never removed";
      // A refusal on the second node leaves the first one's removal in out; PlanRepair clears the
      // list whenever a reason is returned.
      if (HoldsLink(*side)) return "the key holds a link to another key (" + name + ")";
      const auto mounts = hives.MountsWithin(name);
      if (!mounts.empty()) return "a registry hive is mounted at " + mounts.front();
      out.push_back(TRemoval{true, name, {}, 0});
      continue;
    }
    const auto& values = side->Values();
    // The removal takes the value's name as stored, not as the finding spells it, and its position
    // in the list.
    for (size_t i = 0; i < values.size(); ++i)
      if (SameText(values[i].Name, f.Value)) out.push_back(TRemoval{false, name, values[i].Name, i});
  }
  if (out.empty()) return "no such value";
  return {};
}

// Why a finding is not to be repaired as asked: kept (a choice, set in kept) or refused (the text returned).
std::string Checked(const TRegistryStore& store, const TRequestedFinding& r, const TPlanRules& rules, std::string& kept,
                    bool& gone) {
  const TFindingFields& f = r.Fields;
  // Choices come before problems, so an excluded finding is reported as kept even if it could not
  // be repaired anyway.
  if (f.Excluded || (rules.Excluded && rules.Excluded(f))) {
    kept = "the exclusion list covers it";
    return {};
  }
  // A finding without an action is treated as a deletion.
  if (!f.Action.empty() && f.Action != "atDelete") {
    kept = "its proposed action is " + f.Action + ", not a deletion";
    return {};
  }
  engine::TReasonType reason;
  // A reason that is not recognised counts as one that may rest on files, so doubt leads to a
  // refusal.
  const bool known = engine::ReasonTypeFromName(f.Reason, reason);
  if (f.FileTree == 0 && (!known || engine::ReasonMayRestOnFiles(reason)) && !rules.FilesAreMissing)
    return "its scan had no file tree, so the file it names was judged missing without being looked for "
           "(scan again with --files, --drive or --windows, or give --files-are-missing)";
  // Force makes up for a missing fingerprint only; one that is present and differs is still
  // refused below.
  if (f.Fingerprint.empty()) {
    if (rules.Force) return {};
    return "it carries no fingerprint of what the scan saw (scan again with this regsweep, or give --force to "
           "repair it as the registry is now)";
  }
  // Taken from the store as it is now, so the comparison shows any change since the scan that the
  // fingerprint covers.
  const std::string now = FindingFingerprint(store, f);
  if (now == f.Fingerprint) return {};
  if (now == "absent") {
    gone = true;
    return {};
  }
  return f.Fingerprint == "absent" ? "the scan saw no such entry"
                                   : "it changed since the scan (scan again to see it as it is now)";
}

// The whole-key removal that covers r, if any.
std::ptrdiff_t Covering(const std::vector<TRemoval>& removals, const TRemoval& r) {
  // Gives an index into the removals, or -1. The plan relies on KeyWithin counting a key as within
  // itself: that is how a repeated whole key is dropped and later found again.
  for (size_t i = 0; i < removals.size(); ++i)
    if (removals[i].WholeKey && KeyWithin(r.FullName, removals[i].FullName)) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

}  // namespace

TRepairPlan PlanRepair(const TRegistryStore& store, const std::vector<TRequestedFinding>& findings,
                       const THiveTargets& hives, const TPlanRules& rules) {
  TRepairPlan plan;
  // Runs parallel to findings: entry i holds what finding i asks for, before anything is merged.
  std::vector<std::vector<TRemoval>> wanted(findings.size());
  for (size_t i = 0; i < findings.size(); ++i) {
    TPlannedFinding p{findings[i], {}, {}, {}, false};
    p.Problem = Checked(store, findings[i], rules, p.Kept, p.AlreadyGone);
    if (p.Problem.empty() && p.Kept.empty() && !p.AlreadyGone)
      p.Problem = Removals(store, findings[i].Fields, hives, wanted[i]);
    for (const auto& r : wanted[i])
      if (p.Problem.empty() && rules.NotHeld) p.Problem = rules.NotHeld(r);
    // A finding is repaired whole or not at all: one refused removal drops its others too.
    if (!p.Problem.empty() || !p.Kept.empty() || p.AlreadyGone) wanted[i].clear();
    plan.Findings.push_back(std::move(p));
  }
  // Whole keys first, outermost first, so that everything inside one is folded into it.
  std::vector<TRemoval> all;
  for (const auto& w : wanted) all.insert(all.end(), w.begin(), w.end());
  // An outer key's name is shorter than any name inside it, so HKLM\A sorts before HKLM\A\B, which
  // is then folded into it. Values compare equal and, the sort being stable, stay in the order of
  // the findings.
  std::stable_sort(all.begin(), all.end(), [](const TRemoval& a, const TRemoval& b) {
    if (a.WholeKey != b.WholeKey) return a.WholeKey;
    return a.WholeKey && a.FullName.size() < b.FullName.size();
  });
  for (const auto& r : all) {
    if (Covering(plan.Removals, r) >= 0) continue;
    // Two findings that name the same value share one removal.
    const bool again = std::any_of(plan.Removals.begin(), plan.Removals.end(), [&](const TRemoval& o) {
      return !o.WholeKey && !r.WholeKey && SameText(o.FullName, r.FullName) && SameText(o.ValueName, r.ValueName);
    });
    if (!again) plan.Removals.push_back(r);
  }
  // Done in a second pass because the indexes are final only once the merged list is complete.
  for (size_t i = 0; i < findings.size(); ++i)
    for (const auto& r : wanted[i]) {
      std::ptrdiff_t at = Covering(plan.Removals, r);
      for (size_t k = 0; at < 0 && k < plan.Removals.size(); ++k)
        if (!plan.Removals[k].WholeKey && SameText(plan.Removals[k].FullName, r.FullName) &&
            SameText(plan.Removals[k].ValueName, r.ValueName))
          at = static_cast<std::ptrdiff_t>(k);
      // An index has been found by now: each wanted removal was added to the plan, lies within a
      // whole key there, or equals a value removal already there.
      const auto idx = static_cast<size_t>(at);
      auto& list = plan.Findings[i].Removals;
      // Two values of a finding folded into the same whole key give its index once.
      if (std::find(list.begin(), list.end(), idx) == list.end()) list.push_back(idx);
    }
  return plan;
}

}  // namespace cli
