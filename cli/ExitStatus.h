// The exit statuses every regsweep command shares, so that a script can tell a clean run from one with
// something to look at and from one that could not do its work.
#pragma once

namespace cli {

enum class TExitStatus : int {
  Success = 0,  // nothing found, the texts are the same, everything asked for was done
  Found = 1,    // something found, the texts differ, or not everything was repaired or restored
  Failed = 2,   // a usage or input error, with a message on the error stream; nothing was changed
};

// The number the process ends with.
constexpr int ExitCode(TExitStatus status) { return static_cast<int>(status); }

}  // namespace cli
