// What one scan command saw: its inputs, and per category in run order the findings and counts.
#pragma once

#include <string>
#include <vector>

#include "cli/EventWriter.h"
#include "cli/InputIdentity.h"
#include "cli/Inputs.h"

namespace cli {

struct TCategoryResult {
  std::string Category;
  std::vector<TFindingFields> Findings;
  int Excluded = 0;
  bool Aborted = false;
};

struct TScanResult {
  std::vector<TInput> Inputs;
  int Runs = 1;
  std::vector<TCategoryResult> Categories;  // in the order they began; a repeated category appears again
  std::vector<TRegistrySource> Registry;    // empty for the sample
  bool FileTree = true;
  int Found() const;
  int Hidden() const;
};

}  // namespace cli
