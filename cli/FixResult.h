// What a repair did with each finding it was asked for, for a host that shows it (the command prints the
// same as text); filled beside the report, never instead of it.
#pragma once

#include <string>
#include <vector>

#include "cli/EventWriter.h"

namespace cli {

struct TFixOutcome {
  enum TKind { foRepaired, foKept, foAlreadyGone, foNotRepaired } Kind = foRepaired;
  TFindingFields Finding;
  std::string Why;  // for kept and not repaired
};

struct TFixResult {
  bool DryRun = false;
  std::vector<TFixOutcome> Findings;  // in the report's order
  std::vector<std::string> Written;   // files written (or that would be)
  std::string Backup;                 // the backup made; empty when nothing was changed
  int Repaired(TFixOutcome::TKind kind = TFixOutcome::foRepaired) const {
    int n = 0;
    for (const auto& f : Findings) n += f.Kind == kind ? 1 : 0;
    return n;
  }
};

}  // namespace cli
