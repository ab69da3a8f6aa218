// Taking a repair's locks.
#include "cli/HiveLocks.h"

#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/FileLock.h"

namespace cli {

THiveLocks::THiveLocks() = default;
THiveLocks::~THiveLocks() = default;

void THiveLocks::Take(const std::string& path, bool dryRun) {
  for (const auto& l : FLocks)
    if (platform::SameFile(l->Path(), path)) return;
  if (dryRun) {
    if (const auto holder = platform::TryDescribeHolder(path))
      throw platform::EInputError(path, 0, "is being changed by another regsweep (" + *holder + ")");
    return;
  }
  // Others see this run by its command line.
  FLocks.push_back(std::make_unique<platform::TFileLock>(path));
}

}  // namespace cli
