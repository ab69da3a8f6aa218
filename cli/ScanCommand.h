// `regsweep scan`: runs the scanner over the chosen machine like a host would, and reports what it found.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/Inputs.h"
#include "engine/ScanTypes.h"

namespace cli {

struct TScanOptionsCli {
  std::vector<TInput> Inputs;
  std::vector<std::string> Categories;  // value names; empty: all in ordinal order
  bool Events = false;
  int AbortAt = 0;  // 0: never
  int Runs = 1;
  std::string Format = "text";  // text, json or jsonl
  bool ShowExcluded = false;
  bool Progress = true;
  std::string Excludes;  // packed exclusion list
  std::string Database;  // packed unwanted-software database
};

// The categories of value names, in the order given; every category in ordinal order when names is empty.
// False, with a message on err, for an unknown name.
bool ParseCategories(const std::vector<std::string>& names, engine::TScanTypeArr& out, std::ostream& err);

// Found when the scan found something; Failed, with a message on err, for a usage or input error.
TExitStatus RunScan(const TScanOptionsCli& options, std::ostream& out, std::ostream& err);

}  // namespace cli
