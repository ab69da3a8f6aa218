// Repair and undo from the window, through the very code of `regsweep fix` and `regsweep undo`, so that
// the window can do nothing the command would refuse; the command's report is what the window shows.
#pragma once

#include <string>
#include <vector>

#include "cli/FixResult.h"

namespace desk {

class TDeskSession;

struct TRepairRun {
  int Status = 2;      // the command's exit status
  std::string Report;  // what the command prints on standard output
  std::string Errors;  // and on standard error
  cli::TFixResult Result;
  std::string Out;  // the whole registry written, when the inputs are registration text
};

// Repairs the chosen findings of the session's last scan; a dry run only lists what would change. The
// backup is a new folder; when the inputs are registration text the repaired registry goes to a new file
// beside them, which becomes the session's registry once written.
TRepairRun RepairFindings(TDeskSession& session, const std::vector<cli::TFindingFields>& chosen,
                          const std::string& backup, bool dryRun);

// Puts back what the repair that made backup removed; the same way with registration text.
TRepairRun UndoRepair(TDeskSession& session, const std::string& backup);

}  // namespace desk
