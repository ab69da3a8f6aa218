// Removing the scratch files that runs which died (killed, crashed, cut off by a power loss) left beside
// the files they were writing.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Removes from folder the regular files named as scratch files whose writer (pid and start time) no longer
// runs; another name, a live writer's file, or anything that is not a regular file is left alone. Returns
// how many were removed. Raises EInputError naming the folder when it cannot be read.
size_t RemoveDeadScratch(const std::string& folder);

}  // namespace platform
