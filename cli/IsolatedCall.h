// Running a step whose library may end the process (libntfs-3g, when a write into the volume failed) in a
// forked child, so that a fault there becomes an error message here instead of taking the command down.
#pragma once

#include <functional>
#include <string>

namespace cli {

struct TIsolatedOutcome {
  bool Completed = false;  // the call returned
  std::string Result;      // what it returned
  std::string Error;       // what the call raised (its message), when it raised an Exception
  std::string Died;        // how the child ended without saying, "was ended by signal 6 (Aborted)"; else empty
};

// Calls call in a forked child and says how it ended; the child ends with _exit, so nothing of this process's
// is flushed or destroyed twice. The command's fix and undo are single-threaded here. The desktop program calls
// it from its repair worker while the window's thread lives on: the child then holds only the worker's thread
// and must take no lock another thread may hold (it uses the volume, the file seam and malloc, which glibc
// keeps usable in a forked child).
TIsolatedOutcome CallIsolated(const std::function<std::string()>& call);

}  // namespace cli
