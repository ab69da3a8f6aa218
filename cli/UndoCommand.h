// `regsweep undo`: puts back what a repair's backup holds, into the same inputs the repair changed.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/Inputs.h"

namespace cli {

struct TUndoOptions {
  std::string Backup;  // the backup folder a fix made (or the registration text an older regsweep wrote)
  std::vector<TInput> Inputs;
  std::string Out;        // the whole restored registry; required when the backup holds keys no hive holds
  std::string OwnBackup;  // a new folder for the undo's own backup of every hive it changes
  bool Force = false;     // entries set again since the fix are replaced by the backup's (needs OwnBackup)
};

// A hive still exactly as the fix wrote it gets its original bytes back; one changed since gets back only
// what the fix removed, taken from the original bytes, and whatever was set since is kept and listed.
// Success when everything was restored, Found when something was not (each named on out), Failed for a usage
// or input error, nothing changed.
TExitStatus RunUndo(const TUndoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
