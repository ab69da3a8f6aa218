// `regsweep undo`: puts back what a repair's backup holds, into the same inputs the repair changed.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Inputs.h"

namespace cli {

struct TUndoOptions {
  std::string Backup;
  std::vector<TInput> Inputs;
  std::string Out;  // the whole restored registry; required when the backup holds keys no hive holds
};

// Exit status: 0 restored, 1 a hive could not be written (named on out), 2 usage or input error.
int RunUndo(const TUndoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
