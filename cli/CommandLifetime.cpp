// The switch that lets a command's structures live until the process ends.
#include "cli/CommandLifetime.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace cli {

namespace {
std::atomic<bool> gEndsAfterCommand{false};
}  // namespace

void SetProcessEndsAfterCommand(bool ends) { gEndsAfterCommand = ends; }
bool ProcessEndsAfterCommand() { return gEndsAfterCommand; }

void EndProcess(int status) {
  std::cout.flush();
  std::cerr.flush();
  // Output lost to a full disk must not end as success, nor as a scan's "findings" status.
  const bool flushed = std::fflush(nullptr) == 0 && std::cout.good();
  if (!flushed) std::fputs("regsweep: the standard output could not be written\n", stderr);
  std::_Exit(flushed ? status : 2);
}

}  // namespace cli
