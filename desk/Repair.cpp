// Repair and undo over the command's own functions.
#include "desk/Repair.h"

#include <sstream>

#include "cli/FixCommand.h"
#include "cli/UndoCommand.h"
#include "desk/Session.h"
#include "platform/io/HostFiles.h"

namespace desk {

TRepairRun RepairFindings(TDeskSession& session, const std::vector<cli::TFindingFields>& chosen,
                          const std::string& backup, bool dryRun) {
  TRepairRun run;
  cli::TFixOptions o;
  o.Inputs = session.Inputs();
  o.Backup = backup;
  o.DryRun = dryRun;
  o.Excludes = session.ExcludesToRead();
  o.Database = session.Database();
  o.Chosen = &chosen;
  o.Result = &run.Result;
  if (session.TextOnly()) o.Out = run.Out = session.NewPlace("repaired", ".reg");
  std::ostringstream out, err;
  run.Status = cli::ExitCode(cli::RunFix(o, out, err));
  run.Report = out.str();
  run.Errors = err.str();
  if (!dryRun && !run.Out.empty() && !run.Result.Backup.empty())
    session.ReplaceRegistryInputs(run.Out);
  else
    run.Out.clear();
  return run;
}

TRepairRun UndoRepair(TDeskSession& session, const std::string& backup) {
  TRepairRun run;
  cli::TUndoOptions o;
  o.Backup = backup;
  o.Inputs = session.Inputs();
  if (session.TextOnly()) o.Out = run.Out = session.NewPlace("restored", ".reg");
  std::ostringstream out, err;
  run.Status = cli::ExitCode(cli::RunUndo(o, out, err));
  run.Report = out.str();
  run.Errors = err.str();
  if (run.Status != 2 && !run.Out.empty() && platform::HostFileExists(run.Out))
    session.ReplaceRegistryInputs(run.Out);
  else
    run.Out.clear();
  return run;
}

}  // namespace desk
