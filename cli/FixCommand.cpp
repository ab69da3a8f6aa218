// The fix command: check the destinations, lock and read the hives, plan, make the new hive bytes, back up
// the originals, then put each new hive in place and report.
#include "cli/FixCommand.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/Backup.h"
#include "cli/BackupFolder.h"
#include "cli/CommandLifetime.h"
#include "cli/FindingFingerprint.h"
#include "cli/FixResult.h"
#include "cli/HiveAccess.h"
#include "cli/HiveEdits.h"
#include "cli/InputIdentity.h"
#include "cli/Repair.h"
#include "cli/RepairFindings.h"
#include "cli/RepairPaths.h"
#include "cli/RepairPlan.h"
#include "cli/RepairTargets.h"
#include "cli/ScanCommand.h"
#include "cli/ScanResourceFiles.h"
#include "engine/RegistryScan.h"
#include "inputs/hives/HiveDirty.h"
#include "inputs/hives/HiveImage.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/FileReplace.h"
#include "platform/io/FileSnapshot.h"
#include "platform/io/HostFiles.h"
#include "platform/io/ScratchCleanup.h"
#include "platform/io/ScratchFile.h"
#include "platform/io/Sha256.h"
#include "platform/text/Text.h"
#include "sysinfo/SystemInfoEx.h"

namespace cli {

using namespace platform;

namespace {

// One hive the repair may write.
struct THiveJob {
  // Points into the list held by targetsHolder. Jobs are made in that list's order, so the index
  // HiveOf returns also picks the job.
  const THiveInfo* Hive = nullptr;
  TFileSnapshot Snapshot;
  std::unique_ptr<THiveImage> Original;  // for the question whether the file holds an entry
  std::string Dirty;                     // why Windows would not take the file as it stands
  std::vector<THiveRemoval> Removals;
  // Stays empty when the hive has no removals or when making the new bytes failed; test Removals
  // and Problem before using it.
  std::string NewBytes;
  std::string Problem;  // why it is not written; empty once it may be or was
  bool Written = false;
};

// What a finding names, and where the store keeps it when that is elsewhere (a link or merged view between).
std::string Described(const TPlannedFinding& p, const TRepairPlan& plan) {
  const TFindingFields& f = p.Finding.Fields;
  std::string s =
      f.Error == "etValueNameDelete" ? "value \"" + f.Value + "\" of " + f.Root + f.Key : "key " + f.Root + f.Key;
  // One finding can lead to several removals. A "kept at" line is added just for those whose full
  // name differs from the finding's own, so an entry reached directly prints as a single line.
  for (const size_t i : p.Removals) {
    const TRemoval& r = plan.Removals[i];
    if (!SameText(r.FullName, f.Root + f.Key)) s += "\n      kept at " + r.FullName;
  }
  return s;
}

// The findings a scan of the loaded machine reports, in category order, with what the scan saw.
std::vector<TRequestedFinding> ScanFindings(engine::TRegistryScan& scanner, const engine::TScanTypeArr& categories,
                                            sysinfo::TSystemInfoEx& info, engine::TScanResources& resources,
                                            const TRegistryStore& store, bool fileTree) {
  std::vector<TRequestedFinding> found;
  // The handler refers to found and to this function's parameters, so it is valid only until the
  // function returns. A further scan on the same scanner that can report findings needs a handler
  // of its own.
  scanner.OnScanFound = [&](engine::TRegistryScan*, engine::TScanType t, const engine::TFoundRec& rec, void*) {
    // An excluded finding is still collected, with its flag set; nothing is dropped at this point.
    const bool excluded = scanner.IsExclude(rec.RootKey, rec.KeyName, rec.ValueName, rec.Data);
    TFindingFields f = FindingFields(t, rec, excluded);
    // FindingFingerprint reads Root, Key, Value and Error, so it must come after FindingFields has
    // set them. It is taken during the scan, while the store still holds the entry as the scan saw
    // it.
    f.Fingerprint = FindingFingerprint(store, f);
    f.FileTree = fileTree ? 1 : 0;
    found.push_back(TRequestedFinding{std::move(f), "scan"});
  };
  scanner.Scan(categories, &info, &resources);
  return found;
}

// Uses lstat, not stat, so a symbolic link counts as existing even when its target does not. A
// dangling link named as the backup is therefore refused too.
bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The destinations checked against everything the command line names, before anything is read.
void CheckDestinations(const TFixOptions& o, const std::vector<TGuardedFile>& guarded) {
  // Either destination may be missing: a dry run needs no backup, and --out is optional. The
  // backup must be new, while the output may already exist, since it is replaced or created at the
  // end.
  if (!o.Backup.empty()) {
    if (PathExists(o.Backup))
      throw EInputError(o.Backup, 0,
                        "the backup path exists: a backup is never reused or written over (name a new one)");
    RefuseOverwrite(o.Backup, "the backup", guarded);
  }
  if (!o.Out.empty()) {
    RefuseOverwrite(o.Out, "the output", guarded);
    if (!o.Backup.empty() && SameFile(o.Out, o.Backup))
      throw EInputError(o.Out, 0, "refused as the output: it is the backup; nothing was changed");
  }
}

}  // namespace

// Every return up to and including a failed backup gives Failed, with no hive touched. Once the
// backup is complete, a hive or output that cannot be written is recorded as a problem instead,
// and the run goes on to the report. Options.Result is filled only when the report is reached, so
// a caller that gets Failed finds nothing added to it by this function.
TExitStatus RunFix(const TFixOptions& options, std::ostream& out, std::ostream& err) {
  if (options.Backup.empty() && !options.DryRun) {
    err << "regsweep: fix needs --backup DIR, a new folder for the backup (or --dry-run to only show what would "
           "change)\n";
    return TExitStatus::Failed;
  }
  // Names are checked before anything is loaded. The parsed form is used only when the command
  // scans by itself; a given list of findings is filtered by the names in options.Categories
  // further down.
  engine::TScanTypeArr categories;
  if (!ParseCategories(options.Categories, categories, err)) return TExitStatus::Failed;
  // Chosen findings are a report handed over in memory: every check a report's findings get, they get.
  const bool listed = !options.Findings.empty() || options.Chosen;
  const std::string listName = options.Findings.empty() ? std::string("the chosen findings") : options.Findings;

  // The owner comes before the scope that refers to the machine, so the scope ends first. When the
  // process ends after the command, the machine is deliberately never destroyed.
  TCommandOwned<TMachine> ownedMachine;
  TMachine& machine = *ownedMachine;
  TScopedMachine scope(machine);
  std::vector<THiveInfo> mounted;
  std::vector<TRequestedFinding> findings;
  std::vector<TRegistrySource> reportRegistry, registry;
  std::optional<TLoadedImage> image;
  // Optional, and declared outside the try block, because it is built only after the inputs are
  // loaded but must keep its locks until the function returns. It comes after image, from which it
  // is built, so it is destroyed first.
  std::optional<THiveAccess> accessHolder;
  std::vector<THiveJob> jobs;
  std::optional<THiveTargets> targetsHolder;
  try {
    const auto guarded = InputFiles(options.Inputs, {options.Findings, options.Excludes, options.Database});
    CheckDestinations(options, guarded);
    mounted = LoadInputs(machine, options.Inputs, &image);
    // An installation's hives are known only once it is read; nothing is written yet.
    const auto hives = HiveFiles(mounted);
    if (!options.Backup.empty()) RefuseOverwrite(options.Backup, "the backup", hives);
    if (!options.Out.empty()) RefuseOverwrite(options.Out, "the output", hives);
    targetsHolder.emplace(mounted);
    // Every file the run may write is locked for the whole run, then read once: what is written is made
    // from these bytes, and put in place only while the file is still them.
    THiveAccess& access = accessHolder.emplace(image);
    // All locks are taken before the first hive is read below, so no hive is read while another
    // one is still waiting for its lock.
    for (const auto& h : targetsHolder->Hives()) access.Lock(h.File, options.DryRun);
    if (!options.Out.empty()) access.Lock(options.Out, options.DryRun);
    for (const auto& h : targetsHolder->Hives()) {
      THiveJob job;
      job.Hive = &h;
      job.Snapshot = access.Read(h);
      // h.Read is the stamp from when LoadInputs built the registry, which was before the lock.
      // Comparing device, inode, size and modification time catches a write in between: a file of
      // the same size but with a later time is refused. Without this the plan would be made from
      // one state of the hive and the new bytes from another.
      const THiveFileStamp seen{job.Snapshot.Device, job.Snapshot.Inode, job.Snapshot.Size, job.Snapshot.MtimeNs};
      if (!(seen == h.Read)) throw EInputError(h.File, 0, "the hive changed while it was being read; run again");
      // Parsed from the file's bytes alone, apart from machine.Registry, which can also show
      // entries that exist only in the loaded view. NotHeld below needs that difference.
      job.Original = std::make_unique<THiveImage>(
          std::vector<uint8_t>(job.Snapshot.Bytes.begin(), job.Snapshot.Bytes.end()), h.File);
      // A reason found here is stored, not thrown, so one hive that cannot be written does not
      // stop the repair of the others. NotHeld turns it into the reason given for each removal in
      // that hive.
      job.Dirty = HiveDirtyReason(job.Snapshot.Target,
                                  std::vector<uint8_t>(job.Snapshot.Bytes.begin(), job.Snapshot.Bytes.end()));
      jobs.push_back(std::move(job));
    }
    registry = RegistrySources(options.Inputs, mounted);
    // Also collects the registry sources the report names, which are needed later to explain how
    // they differ from the present inputs.
    if (!options.Findings.empty()) findings = ReadFindingsFile(options.Findings, &reportRegistry);
    if (options.Chosen)
      for (size_t i = 0; i < options.Chosen->size(); ++i)
        findings.push_back({(*options.Chosen)[i], "chosen finding " + std::to_string(i + 1)});
  } catch (const Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  const THiveTargets& targets = *targetsHolder;
  THiveAccess& access = *accessHolder;

  sysinfo::TSystemInfoEx info;
  TScanResourceFiles resourceFiles;
  if (!resourceFiles.Open(options.Inputs, options.Excludes, options.Database, err)) return TExitStatus::Failed;
  engine::TRegistryScan scanner;
  try {
    if (!listed) {
      findings = ScanFindings(scanner, categories, info, *resourceFiles.Resources(), machine.Registry,
                              HasFileTree(options.Inputs));
    } else {
      // A run over no category only hands the scanner its exclusion list.
      scanner.Scan({}, &info, resourceFiles.Resources());
      // With no categories named, every listed finding stays. Otherwise a finding is dropped
      // unless its category equals one of the names: with two names given, a finding of a third
      // category goes, and is not counted in the report.
      if (!options.Categories.empty())
        std::erase_if(findings, [&](const TRequestedFinding& f) {
          for (const auto& c : options.Categories)
            if (c == f.Fields.Category) return false;
          return true;
        });
    }
  } catch (const std::exception& e) {
    err << "regsweep: the scan stopped: " << e.what() << '\n';
    return TExitStatus::Failed;
  }

  // A report of other inputs (or of these before they changed) is refused as a whole.
  if (!options.Force && listed) {
    // The id covers the registry as loaded in this run. Findings without an id pass this check, as
    // there is nothing to compare; a single finding with another id refuses the whole list. A scan
    // made by this command is not checked, since it read these same inputs.
    const std::string id = InputsId(registry);
    for (const auto& f : findings)
      if (!f.Fields.Inputs.empty() && f.Fields.Inputs != id) {
        // SourcesDiffer may have no difference to name, and chosen findings bring no source list
        // at all, so a general reason stands in when the text is empty.
        std::string why = SourcesDiffer(reportRegistry, registry);
        if (why.empty()) why = "its findings were scanned from other registry files";
        err << "regsweep: " << listName << ": not a scan of these inputs: " << why
            << ". Scan again, or give --force to check each finding against the registry as it is now. Nothing "
               "was changed.\n";
        return TExitStatus::Failed;
      }
  }

  TPlanRules rules;
  rules.Force = options.Force;
  rules.FilesAreMissing = options.FilesAreMissing;
  // Asks the scanner's present exclusion list and does not look at the Excluded flag in the
  // finding, which may come from a scan run with another list. This works only after one of the
  // two Scan calls above has handed the scanner its list.
  rules.Excluded = [&](const TFindingFields& f) {
    return scanner.IsExclude(RootKeyFromName(f.Root), ToWide(f.Key), ToWide(f.Value), ToWide(f.Data));
  };
  // An empty answer means no objection; other text is the reason. A removal outside every hive
  // (HiveOf below zero) gets no objection here, because it is written through --out and needs no
  // hive file to hold it.
  rules.NotHeld = [&](const TRemoval& r) -> std::string {
    const int h = targets.HiveOf(r.FullName);
    if (h < 0) return {};
    const THiveJob& job = jobs[static_cast<size_t>(h)];
    if (!job.Dirty.empty()) return "the hive " + job.Hive->File + " cannot be written: " + job.Dirty;
    // HiveRemovals turns the full key name into a path below the hive's mount, the form HasKey and
    // HasValue take. Anything but exactly one result counts as not held, which also keeps mine[0]
    // from being read when the list is empty.
    const auto mine = HiveRemovals(job.Hive->FullName, {r});
    const bool held = mine.size() == 1 && (r.WholeKey ? job.Original->HasKey(mine[0].Path)
                                                      : job.Original->HasValue(mine[0].Path, mine[0].Value));
    return held ? std::string() : "no hive file holds it: it is only in the view regsweep builds when loading";
  };
  const TRepairPlan plan = PlanRepair(machine.Registry, findings, targets, rules);
  bool outsideHives = false;
  // One removal outside the hives is enough. The check applies to a dry run as well, so that it
  // does not promise a repair the real run would refuse.
  for (const auto& r : plan.Removals) outsideHives = outsideHives || targets.HiveOf(r.FullName) < 0;
  if (outsideHives && options.Out.empty()) {
    err << "regsweep: the repair changes keys that no hive file holds (from --reg or the sample system); "
           "name --out FILE to write the changed registry. Nothing was changed.\n";
    return TExitStatus::Failed;
  }

  // The new bytes of every hive, made and checked the same way in a dry run and a real one.
  for (auto& job : jobs) {
    // Picks from the whole plan the removals that lie in this hive. A hive with none is skipped
    // here and in every later loop, so it is neither backed up nor rewritten.
    job.Removals = HiveRemovals(job.Hive->FullName, plan.Removals);
    if (job.Removals.empty()) continue;
    try {
      job.NewBytes = RemoveFromHive(job.Hive->File, job.Snapshot.Bytes, job.Removals);
    } catch (const Exception& e) {
      // The failure stays with this hive. Its Problem keeps it out of the backup and the writing,
      // and later becomes the reason for its findings.
      job.Problem = std::string("the hive was left as it was: ") + e.what();
    }
  }

  std::vector<std::string> written;
  std::string outProblem;
  // A hive counts only when it has removals and its new bytes could be made. If the one affected
  // hive failed above and nothing lies outside the hives, this stays false and no backup folder is
  // created.
  bool anyChange = outsideHives;
  for (const auto& job : jobs) anyChange = anyChange || (!job.Removals.empty() && job.Problem.empty());
  if (!options.DryRun && anyChange) {
    TBackupManifest manifest;
    manifest.Command = "fix";
    std::vector<std::string_view> originals;
    for (auto& job : jobs) {
      // The same test as in the writing loop below, so the manifest lists exactly the hives about
      // to be replaced. Change both together, or a hive could be replaced without a copy of its
      // original.
      if (job.Removals.empty() || !job.Problem.empty()) continue;
      manifest.Hives.push_back(BackupHiveOf(job.Snapshot, job.Hive->FullName, job.NewBytes, job.Removals));
      // Pushed in step with manifest.Hives, since WriteBackupFolder pairs the two by index. The
      // view refers to the job's snapshot, so jobs must not grow or shrink until the backup is
      // written.
      originals.push_back(job.Snapshot.Bytes);
    }
    try {
      // The text is made from the registry while it still holds the entries, so this must come
      // before MakeRemovals. The folder must be complete before the first Replace, as it is what
      // an undo works from.
      WriteBackupFolder(options.Backup, manifest, originals, BackupText(machine.Registry, plan.Removals));
    } catch (const Exception& e) {
      err << "regsweep: " << e.what() << "\nregsweep: no backup, so nothing was changed\n";
      return TExitStatus::Failed;
    }
    for (auto& job : jobs) {
      if (job.Removals.empty() || !job.Problem.empty()) continue;
      try {
        // Hives are replaced one at a time, and a failure does not take back those already
        // written. With three hives where the second fails, the first and third are new and the
        // second keeps its old bytes.
        access.Replace(job.Snapshot, job.NewBytes);
        job.Written = true;
        written.push_back(job.Hive->File + " (" + job.Hive->FullName + ")");
      } catch (const Exception& e) {
        // A failure after the rename (the folder's sync) leaves the new hive in place: say what is there.
        if (access.Holds(job.Snapshot, job.NewBytes)) {
          job.Written = true;
          written.push_back(job.Hive->File + " (" + job.Hive->FullName + "), but: " + e.what());
        } else {
          job.Problem = std::string("the hive was left as it was: ") + e.what();
        }
      }
    }
    if (!options.Out.empty()) {
      // The whole registry as repaired: the removals of hives not written are left out of it too.
      std::vector<TRemoval> made;
      for (const auto& r : plan.Removals) {
        // This must follow the writing loop, which settles Written. Removals outside the hives are
        // included, as the output is the only place where they can take effect.
        const int h = targets.HiveOf(r.FullName);
        if (h < 0 || jobs[static_cast<size_t>(h)].Written) made.push_back(r);
      }
      // Changes the registry in memory, so nothing after this may rely on it as the view from
      // before the repair.
      MakeRemovals(made, machine.Registry);
      try {
        ReplaceOrCreateFile(options.Out, SaveRegistrationText(machine.Registry));
        written.push_back(options.Out);
      } catch (const Exception& e) {
        outProblem = e.what();
      }
    }
  }

  // Why each removal did not happen; empty for one that did (or would).
  std::vector<std::string> failed(plan.Removals.size());
  // failed runs parallel to plan.Removals, so a finding's removal indexes look up their outcome
  // directly. A removal inside a hive takes that hive's problem; one outside takes the problem of
  // writing the output. In a dry run outProblem stays empty.
  for (size_t i = 0; i < plan.Removals.size(); ++i) {
    const int h = targets.HiveOf(plan.Removals[i].FullName);
    failed[i] = h >= 0 ? jobs[static_cast<size_t>(h)].Problem : outProblem;
  }

  // The report: removed per category, then what was kept or gone, what was not repaired, where things went.
  std::map<std::string, std::vector<const TPlannedFinding*>> removed;
  std::vector<std::pair<const TPlannedFinding*, std::string>> notRepaired, kept;
  std::vector<const TPlannedFinding*> gone;
  // The map sorts its keys, so this list keeps the categories in the order in which they first had
  // a repaired finding. A category with none gets no heading and no summary line.
  std::vector<std::string> order;
  for (const auto& p : plan.Findings) {
    // Each finding ends in exactly one group, tested in this order: kept, already gone, not
    // repaired, repaired. The total below relies on that.
    if (!p.Kept.empty()) {
      kept.emplace_back(&p, p.Kept);
      continue;
    }
    if (p.AlreadyGone) {
      gone.push_back(&p);
      continue;
    }
    std::string problem = p.Problem;
    // The plan's own problem comes first, then the first removal that failed. One failure is
    // enough: with removals 2 and 5, where only 5 failed, the finding counts as not repaired
    // although 2 was made.
    for (const size_t i : p.Removals)
      if (problem.empty() && !failed[i].empty()) problem = failed[i];
    if (!problem.empty()) {
      notRepaired.emplace_back(&p, problem);
      continue;
    }
    if (!removed.count(p.Finding.Fields.Category)) order.push_back(p.Finding.Fields.Category);
    removed[p.Finding.Fields.Category].push_back(&p);
  }
  if (options.Result) {
    TFixResult& r = *options.Result;
    r.DryRun = options.DryRun;
    // Goes by order, not by the map, so the caller gets repaired findings in the sequence that is
    // printed. In a dry run foRepaired means "would be repaired"; r.DryRun tells the two apart.
    for (const auto& c : order)
      for (const TPlannedFinding* p : removed[c])
        r.Findings.push_back({TFixOutcome::foRepaired, p->Finding.Fields, {}});
    for (const auto& [p, why] : kept) r.Findings.push_back({TFixOutcome::foKept, p->Finding.Fields, why});
    for (const TPlannedFinding* p : gone) r.Findings.push_back({TFixOutcome::foAlreadyGone, p->Finding.Fields, {}});
    for (const auto& [p, why] : notRepaired) r.Findings.push_back({TFixOutcome::foNotRepaired, p->Finding.Fields, why});
  }
  const char* verb = options.DryRun ? "would remove " : "removed ";
  bool any = false;
  const auto section = [&](const char* title) {
    // The blank line goes before every block but the first, so a report with nothing removed does
    // not begin with an empty line.
    out << (any ? "\n" : "") << title << "\n";
    any = true;
  };
  for (const auto& c : order) {
    out << c << "\n";
    any = true;
    for (const TPlannedFinding* p : removed[c]) out << "  " << verb << Described(*p, plan) << "\n";
  }
  if (!kept.empty()) {
    section("Kept");
    for (const auto& [p, why] : kept)
      out << "  " << p->Finding.Fields.Category << " " << Described(*p, plan) << ": " << why << "\n";
  }
  if (!gone.empty()) {
    section("Already gone");
    for (const TPlannedFinding* p : gone)
      out << "  " << p->Finding.Fields.Category << " " << Described(*p, plan) << " (" << p->Finding.Source << ")\n";
  }
  if (!notRepaired.empty()) {
    section("Not repaired");
    for (const auto& [p, why] : notRepaired)
      out << "  " << p->Finding.Fields.Category << " " << Described(*p, plan) << ": " << why << " ("
          << p->Finding.Source << ")\n";
  }
  section("Summary");
  for (const auto& c : order)
    out << "  " << c << ": " << removed[c].size() << (options.DryRun ? " to repair" : " repaired") << "\n";
  // What is left after the other three groups. Of 10 findings with 1 not repaired, 2 kept and 3
  // gone, 4 were repaired. It cannot wrap below zero, because no finding is in two groups.
  const size_t repaired = plan.Findings.size() - notRepaired.size() - kept.size() - gone.size();
  out << "Total: " << repaired << " of " << plan.Findings.size()
      << (plan.Findings.size() == 1 ? " finding" : " findings") << (options.DryRun ? " can be repaired" : " repaired");
  if (!kept.empty()) out << ", " << kept.size() << " kept";
  if (!gone.empty()) out << ", " << gone.size() << " already gone";
  out << ", " << notRepaired.size() << " not\n";
  if (options.DryRun) {
    // The same test that chooses the hives to replace in a real run, so the files named here are
    // the ones a real run would try to write.
    for (const auto& job : jobs)
      if (!job.Removals.empty() && job.Problem.empty()) {
        out << "Would write: " << job.Hive->File << "\n";
        if (options.Result) options.Result->Written.push_back(job.Hive->File);
      }
    if (outsideHives) out << "Would write: " << options.Out << "\n";
    if (outsideHives && options.Result) options.Result->Written.push_back(options.Out);
  } else if (anyChange) {
    if (options.Result) {
      options.Result->Written = written;
      options.Result->Backup = options.Backup;
    }
    // The backup is named even when no file was written, because the folder is made before the
    // first attempt to replace a hive.
    for (const auto& w : written) out << "Written: " << w << "\n";
    out << "Backup: " << options.Backup << " (undo with: regsweep undo " << options.Backup
        << " and the repaired registry as input)\n";
  } else {
    out << "Nothing was changed, so no backup was made\n";
  }
  // Only findings that could not be repaired give Found. Kept and already gone ones do not, so a
  // run where all were kept ends as Success, and a dry run follows the same rule.
  return notRepaired.empty() ? TExitStatus::Success : TExitStatus::Found;
}

}  // namespace cli
