// `regsweep gallery DIR`: renders every visual control in its main states to PNG files in DIR, with an
// index.html that shows them with captions.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/ExitStatus.h"

namespace cli {

// Success when every picture and the page were written; Failed, with a message naming the folder or file, when not.
TExitStatus RunGallery(const std::string& directory, std::ostream& out, std::ostream& err);

}  // namespace cli
