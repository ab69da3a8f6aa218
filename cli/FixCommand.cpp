// The fix command: plan, back up, remove, write back, report.
#include "cli/FixCommand.h"

#include <map>
#include <ostream>

#include "cli/Backup.h"
#include "cli/Repair.h"
#include "cli/RepairFindings.h"
#include "cli/RepairPlan.h"
#include "cli/RepairTargets.h"
#include "cli/ScanCommand.h"
#include "cli/ScanResourceFiles.h"
#include "engine/RegistryScan.h"
#include "cli/CommandLifetime.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegistrationText.h"
#include "platform/text/Text.h"
#include "sysinfo/SystemInfoEx.h"

namespace cli {

using namespace platform;

namespace {

// What a finding names, and where the store keeps it when that is elsewhere (a link or merged view between).
std::string Described(const TPlannedFinding& p, const TRepairPlan& plan) {
  const TFindingFields& f = p.Finding.Fields;
  std::string s =
      f.Error == "etValueNameDelete" ? "value \"" + f.Value + "\" of " + f.Root + f.Key : "key " + f.Root + f.Key;
  for (const size_t i : p.Removals) {
    const TRemoval& r = plan.Removals[i];
    if (!SameText(r.FullName, f.Root + f.Key)) s += "\n      kept at " + r.FullName;
  }
  return s;
}

// The findings a scan of the loaded machine reports, in category order.
std::vector<TRequestedFinding> ScanFindings(engine::TRegistryScan& scanner, const engine::TScanTypeArr& categories,
                                            sysinfo::TSystemInfoEx& info, engine::TScanResources& resources) {
  std::vector<TRequestedFinding> found;
  scanner.OnScanFound = [&](engine::TRegistryScan*, engine::TScanType t, const engine::TFoundRec& rec, void*) {
    const bool excluded = scanner.IsExclude(rec.RootKey, rec.KeyName, rec.ValueName, rec.Data);
    found.push_back(TRequestedFinding{FindingFields(t, rec, excluded), "scan"});
  };
  scanner.Scan(categories, &info, &resources);
  return found;
}

}  // namespace

int RunFix(const TFixOptions& options, std::ostream& out, std::ostream& err) {
  if (options.Backup.empty() && !options.DryRun) {
    err << "regsweep: fix needs --backup FILE (or --dry-run to only show what would change)\n";
    return 2;
  }
  engine::TScanTypeArr categories;
  if (!ParseCategories(options.Categories, categories, err)) return 2;

  TCommandOwned<TMachine> ownedMachine;
  TMachine& machine = *ownedMachine;
  TScopedMachine scope(machine);
  std::vector<THiveInfo> mounted;
  std::vector<TRequestedFinding> findings;
  try {
    mounted = LoadInputs(machine, options.Inputs);
    if (!options.Findings.empty()) findings = ReadFindingsFile(options.Findings);
  } catch (const Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return 2;
  }
  sysinfo::TSystemInfoEx info;
  TScanResourceFiles resourceFiles;
  if (!resourceFiles.Open(options.Inputs, options.Excludes, options.Database, err)) return 2;
  engine::TRegistryScan scanner;
  try {
    if (options.Findings.empty()) {
      findings = ScanFindings(scanner, categories, info, *resourceFiles.Resources());
    } else {
      // A run over no category only hands the scanner its exclusion list.
      scanner.Scan({}, &info, resourceFiles.Resources());
      if (!options.Categories.empty())
        std::erase_if(findings, [&](const TRequestedFinding& f) {
          for (const auto& c : options.Categories)
            if (c == f.Fields.Category) return false;
          return true;
        });
    }
  } catch (const std::exception& e) {
    err << "regsweep: the scan stopped: " << e.what() << '\n';
    return 2;
  }

  const THiveTargets targets(mounted);
  const TRepairPlan plan = PlanRepair(machine.Registry, findings, targets, [&](const TFindingFields& f) {
    return scanner.IsExclude(RootKeyFromName(f.Root), ToWide(f.Key), ToWide(f.Value), ToWide(f.Data));
  });
  bool outsideHives = false;
  for (const auto& r : plan.Removals) outsideHives = outsideHives || targets.HiveOf(r.FullName) < 0;
  if (outsideHives && options.Out.empty() && !options.DryRun) {
    err << "regsweep: the repair changes keys that no hive file holds (from --reg or the sample system); "
           "name --out FILE to write the changed registry. Nothing was changed.\n";
    return 2;
  }

  // Why each removal did not happen; empty for one that did.
  std::vector<std::string> failed(plan.Removals.size());
  std::vector<std::string> written;
  if (!options.DryRun) {
    try {
      WriteBackup(options.Backup, machine.Registry, plan.Removals);
    } catch (const Exception& e) {
      err << "regsweep: " << e.what() << "\nregsweep: no backup, so nothing was changed\n";
      return 2;
    }
    sysinfo::TRegistryEx registry(info.RegAccess(), info.IsWin64());
    failed = MakeRemovals(plan.Removals, registry);
    for (size_t h = 0; h < targets.Hives().size(); ++h) {
      std::vector<TRemoval> mine;
      std::vector<size_t> index;
      for (size_t i = 0; i < plan.Removals.size(); ++i)
        if (failed[i].empty() && targets.HiveOf(plan.Removals[i].FullName) == static_cast<int>(h)) {
          mine.push_back(plan.Removals[i]);
          index.push_back(i);
        }
      if (mine.empty()) continue;
      const THiveInfo& hive = targets.Hives()[h];
      try {
        RewriteHive(hive, [&](TRegistryStore& copy) { MakeRemovals(mine, copy); });
        written.push_back(hive.File + " (" + hive.FullName + ")");
      } catch (const Exception& e) {
        for (const size_t i : index) failed[i] = std::string("the hive was left as it was: ") + e.what();
      }
    }
    if (!options.Out.empty()) {
      try {
        WriteHostFile(options.Out, SaveRegistrationText(machine.Registry));
        written.push_back(options.Out);
      } catch (const Exception& e) {
        for (size_t i = 0; i < plan.Removals.size(); ++i)
          if (failed[i].empty() && targets.HiveOf(plan.Removals[i].FullName) < 0) failed[i] = e.what();
      }
    }
  }

  // The report: removed per category, then what was not repaired, then where things went.
  std::map<std::string, std::vector<const TPlannedFinding*>> removed;
  std::vector<std::pair<const TPlannedFinding*, std::string>> notRepaired;
  std::vector<std::string> order;
  for (const auto& p : plan.Findings) {
    std::string problem = p.Problem;
    for (const size_t i : p.Removals)
      if (problem.empty() && !failed[i].empty()) problem = failed[i];
    if (!problem.empty()) {
      notRepaired.emplace_back(&p, problem);
      continue;
    }
    if (!removed.count(p.Finding.Fields.Category)) order.push_back(p.Finding.Fields.Category);
    removed[p.Finding.Fields.Category].push_back(&p);
  }
  const char* verb = options.DryRun ? "would remove " : "removed ";
  for (const auto& c : order) {
    out << c << "\n";
    for (const TPlannedFinding* p : removed[c]) out << "  " << verb << Described(*p, plan) << "\n";
  }
  if (!notRepaired.empty()) {
    out << (order.empty() ? "" : "\n") << "Not repaired\n";
    for (const auto& [p, why] : notRepaired)
      out << "  " << p->Finding.Fields.Category << " " << Described(*p, plan) << ": " << why << " ("
          << p->Finding.Source << ")\n";
  }
  out << (order.empty() && notRepaired.empty() ? "" : "\n") << "Summary\n";
  for (const auto& c : order)
    out << "  " << c << ": " << removed[c].size() << (options.DryRun ? " to repair" : " repaired") << "\n";
  const size_t repaired = plan.Findings.size() - notRepaired.size();
  out << "Total: " << repaired << " of " << plan.Findings.size()
      << (plan.Findings.size() == 1 ? " finding" : " findings") << (options.DryRun ? " can be repaired" : " repaired")
      << ", " << notRepaired.size() << " not\n";
  if (options.DryRun) {
    for (size_t h = 0; h < targets.Hives().size(); ++h)
      for (const auto& r : plan.Removals)
        if (targets.HiveOf(r.FullName) == static_cast<int>(h)) {
          out << "Would write: " << targets.Hives()[h].File << "\n";
          break;
        }
    if (outsideHives) out << "Would write: " << (options.Out.empty() ? "(needs --out FILE)" : options.Out) << "\n";
  } else {
    for (const auto& w : written) out << "Written: " << w << "\n";
    out << "Backup: " << options.Backup << " (undo with: regsweep undo " << options.Backup
        << " and the repaired registry as input)\n";
  }
  return notRepaired.empty() ? 0 : 1;
}

}  // namespace cli
