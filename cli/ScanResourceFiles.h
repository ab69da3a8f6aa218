// The exclusion list and unwanted-software database a command hands the scanner: the files named, or the
// sample system's own when the sample is scanned and none are named.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cli/Inputs.h"
#include "cli/SampleSystem.h"
#include "engine/ScanResources.h"

namespace cli {

class TScanResourceFiles {
 public:
  // False, with the reasons on err, when a named file is missing or a resource does not load.
  bool Open(const std::vector<TInput>& inputs, const std::string& excludes, const std::string& database,
            std::ostream& err);
  engine::TScanResources* Resources() const { return FResources.get(); }

 private:
  std::unique_ptr<TSampleResources> FSample;
  std::unique_ptr<engine::TScanResources> FResources;
};

}  // namespace cli
