// `regsweep fix`: repairs the findings of a scan (or those of a reviewed report) after writing a backup that
// holds the original bytes of every hive it changes, then writes each changed hive back in place.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/EventWriter.h"
#include "cli/ExitStatus.h"
#include "cli/Inputs.h"

namespace cli {

struct TFixResult;

struct TFixOptions {
  std::vector<TInput> Inputs;
  std::string Findings;                 // a scan's --format json or jsonl output; empty: scan the inputs
  std::vector<std::string> Categories;  // only these (value names); empty: all
  std::string Backup;                   // the backup folder to make; required unless DryRun
  std::string Out;                      // the whole changed registry, losslessly; required for changes no hive holds
  bool DryRun = false;
  bool Force = false;  // findings of other inputs, or without fingerprints, are checked as the registry is now
  bool FilesAreMissing = false;    // findings about files are repaired although their scan had no file tree
  std::string Excludes, Database;  // packed resources, as for scan
  // Findings a host chose, taken as a report's findings are (instead of Findings or a scan); not owned.
  const std::vector<TFindingFields>* Chosen = nullptr;
  // Filled, when given, with what became of each finding, beside the report on out; not owned.
  TFixResult* Result = nullptr;
};

// Success when everything asked for was repaired (or is kept by choice, or was already gone), Found when some
// findings were not (each named on out), Failed for a usage or input error, nothing changed (message on err). A
// dry run gives the status the real run would.
TExitStatus RunFix(const TFixOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
