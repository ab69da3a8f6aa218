// Repair and undo over the command's own functions.
#include "desk/Repair.h"

#include <sstream>

#include "cli/FixCommand.h"
#include "cli/UndoCommand.h"
#include "desk/Session.h"
#include "platform/io/HostFiles.h"

namespace desk {

// Out stays empty unless the session holds only registration text, and the run functions take an
// empty Out to mean that there is no new registry file to report. A dry run gets a place too, but
// RunFixJob does not report it as written.
TRepairJob RepairJob(const TDeskSession& session, std::vector<cli::TFindingFields> chosen, const std::string& backup,
                     bool dryRun) {
  TRepairJob job;
  job.Kind = dryRun ? TRepairJob::jkDryRun : TRepairJob::jkRepair;
  job.Inputs = session.Inputs();
  job.Excludes = session.ExcludesToRead();
  job.Database = session.Database();
  job.Chosen = std::move(chosen);
  job.Backup = backup;
  if (session.TextOnly()) job.Out = session.NewPlace("repaired", ".reg");
  return job;
}

// The exclusions, the database and the chosen findings stay empty, as RunUndoJob reads none of
// them.
TRepairJob UndoJob(const TDeskSession& session, const std::string& backup) {
  TRepairJob job;
  job.Kind = TRepairJob::jkUndo;
  job.Inputs = session.Inputs();
  job.Backup = backup;
  if (session.TextOnly()) job.Out = session.NewPlace("restored", ".reg");
  return job;
}

namespace {

TRepairRun RunFixJob(const TRepairJob& job) {
  TRepairRun run;
  cli::TFixOptions o;
  o.Inputs = job.Inputs;
  o.Backup = job.Backup;
  o.DryRun = job.Kind == TRepairJob::jkDryRun;
  o.Excludes = job.Excludes;
  o.Database = job.Database;
  // This and Result are pointers into job and run, so both must outlive the RunFix call; they do,
  // as it returns before either goes.
  o.Chosen = &job.Chosen;
  o.Result = &run.Result;
  o.Out = job.Out;
  // The command writes to these streams, so its text ends up in the run for the window to show.
  std::ostringstream out, err;
  run.Status = cli::ExitCode(cli::RunFix(o, out, err));
  run.Report = out.str();
  run.Errors = err.str();
  // A repair that made its backup wrote the registry; a dry run or a refusal wrote nothing.
  if (!o.DryRun && !job.Out.empty() && !run.Result.Backup.empty()) run.Out = job.Out;
  return run;
}

TRepairRun RunUndoJob(const TRepairJob& job) {
  TRepairRun run;
  cli::TUndoOptions o;
  o.Backup = job.Backup;
  o.Inputs = job.Inputs;
  o.Out = job.Out;
  std::ostringstream out, err;
  run.Status = cli::ExitCode(cli::RunUndo(o, out, err));
  run.Report = out.str();
  run.Errors = err.str();
  // An undo has no Result to tell whether it wrote, so the file itself is looked for. Status 2
  // rules it out even when a file stands at that place.
  if (run.Status != 2 && !job.Out.empty() && platform::HostFileExists(job.Out)) run.Out = job.Out;
  return run;
}

}  // namespace

// Dry runs and repairs share RunFixJob, which tells them apart by Kind.
TRepairRun RunRepairJob(const TRepairJob& job) {
  return job.Kind == TRepairJob::jkUndo ? RunUndoJob(job) : RunFixJob(job);
}

// An empty Out leaves the session's inputs alone, so any run can be passed here, a dry run or a
// refused one included.
void ApplyRepairRun(TDeskSession& session, const TRepairRun& run) {
  if (!run.Out.empty()) session.ReplaceRegistryInputs(run.Out);
}

// Holds the caller until the work is done. The session is read before the job runs and changed
// only after it, the same order a host with a worker thread has to keep.
TRepairRun RepairFindings(TDeskSession& session, const std::vector<cli::TFindingFields>& chosen,
                          const std::string& backup, bool dryRun) {
  const TRepairRun run = RunRepairJob(RepairJob(session, chosen, backup, dryRun));
  ApplyRepairRun(session, run);
  return run;
}

// The session is switched to the restored registry before the run is returned, so a scan started
// afterwards reads that one.
TRepairRun UndoRepair(TDeskSession& session, const std::string& backup) {
  const TRepairRun run = RunRepairJob(UndoJob(session, backup));
  ApplyRepairRun(session, run);
  return run;
}

}  // namespace desk
