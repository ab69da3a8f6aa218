// `regsweep fix`: repairs the findings of a scan (or those of a reviewed report) after writing a lossless
// backup of everything it removes, then writes the changed registry back where it came from.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Inputs.h"

namespace cli {

struct TFixOptions {
  std::vector<TInput> Inputs;
  std::string Findings;                 // a scan's --format json or jsonl output; empty: scan the inputs
  std::vector<std::string> Categories;  // only these (value names); empty: all
  std::string Backup;                   // required unless DryRun
  std::string Out;                      // the whole changed registry, losslessly; required for changes no hive holds
  bool DryRun = false;
  std::string Excludes, Database;  // packed resources, as for scan
};

// Exit status: 0 everything asked for was repaired, 1 some findings were not (each named on out),
// 2 usage or input error, nothing changed (message on err).
int RunFix(const TFixOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
