// "Keep this": a finding added to the user's exclusion list, so that the next scan counts it as excluded.
#pragma once

#include <string>

#include "cli/EventWriter.h"

namespace desk {

// The exclusion entry that covers the finding: its full key name, value name and data as the scanner
// matches them, cut before anything an exclusion line cannot hold ("//" starts a comment, a line ends at a
// control character). Empty when not even the full key name fits on a line.
std::string KeepEntry(const cli::TFindingFields& finding);

// Adds the entry to the packed exclusion list in file (made when it is not there), writing the whole file
// anew beside the old one and putting it in place only once complete. Raises EInputError naming the file
// when the old list does not unpack or the new one cannot be written; the old file is then left whole.
void AddToExclusionList(const std::string& file, const std::string& entry);

}  // namespace desk
