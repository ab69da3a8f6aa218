// regsweep map: an NTFS volume's cluster map, read from a disk image without mounting it, drawn by the disk
// map panel into a PNG picture, and its figures as text or JSON.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "cli/ExitStatus.h"

namespace cli {

struct TMapOptions {
  std::string Image;  // FILE, FILE@N or FILE@OFFSET, as --image takes it
  std::string Out;    // the PNG to write; empty: only the figures
  std::string Format = "text";
  int Width = 500, Height = 300;  // the panel's, before it snaps to whole cells
  size_t Top = 10;                // most fragmented files listed
};

TExitStatus RunMap(const TMapOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
