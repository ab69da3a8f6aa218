// Repair and undo from the window, through the very code of `regsweep fix` and `regsweep undo`, so that
// the window can do nothing the command would refuse; the command's report is what the window shows.
#pragma once

#include <string>
#include <vector>

#include "cli/FixResult.h"
#include "cli/Inputs.h"

namespace desk {

class TDeskSession;

struct TRepairRun {
  int Status = 2;      // the command's exit status
  std::string Report;  // what the command prints on standard output
  std::string Errors;  // and on standard error
  cli::TFixResult Result;
  std::string Out;  // the whole registry written, when the inputs are registration text
};

// What a repair or an undo needs, taken from the session on the interface thread, so that the work itself can
// run on another thread while the session stays the interface thread's.
struct TRepairJob {
  enum TKind { jkDryRun, jkRepair, jkUndo } Kind = jkDryRun;
  std::vector<cli::TInput> Inputs;
  std::string Excludes, Database;  // packed resources, as the scan had them
  std::vector<cli::TFindingFields> Chosen;
  std::string Backup;  // made by a repair, read by an undo
  std::string Out;     // where the whole registry goes when the inputs are registration text
};

// A repair of the chosen findings of the session's last scan (a dry run only lists what would change) into
// a new backup folder; with registration text the repaired registry goes to a new file beside the inputs.
TRepairJob RepairJob(const TDeskSession& session, std::vector<cli::TFindingFields> chosen, const std::string& backup,
                     bool dryRun);
// Putting back what the repair that made backup removed; the same way with registration text.
TRepairJob UndoJob(const TDeskSession& session, const std::string& backup);

// Runs the job; touches no session, so any thread may run it. Out is kept only when the registry was written.
TRepairRun RunRepairJob(const TRepairJob& job);

// On the interface thread, once the job has run: the registry written is what the session's registry inputs are
// now.
void ApplyRepairRun(TDeskSession& session, const TRepairRun& run);

// The three steps at once, for a host on one thread.
TRepairRun RepairFindings(TDeskSession& session, const std::vector<cli::TFindingFields>& chosen,
                          const std::string& backup, bool dryRun);
TRepairRun UndoRepair(TDeskSession& session, const std::string& backup);

}  // namespace desk
