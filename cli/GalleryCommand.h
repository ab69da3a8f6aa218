// `regsweep gallery DIR`: renders every visual control in its main states to PNG files in DIR, with an
// index.html that shows them with captions.
#pragma once

#include <iosfwd>
#include <string>

namespace cli {

// 0 when every picture and the page were written; 2, with a message naming the folder or file, when not.
int RunGallery(const std::string& directory, std::ostream& out, std::ostream& err);

}  // namespace cli
