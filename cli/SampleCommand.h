// `regsweep sample DIR`: writes the embedded sample system out as the files a user would pass.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/ExitStatus.h"

namespace cli {

TExitStatus RunSample(const std::string& directory, std::ostream& out, std::ostream& err);

}  // namespace cli
