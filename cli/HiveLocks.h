// The locks a repair holds for its whole run on every file it may write, so that a second fix or undo is
// refused with the holder named instead of losing one run's changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TFileLock;
}

namespace cli {

class THiveLocks {
 public:
  THiveLocks();
  ~THiveLocks();
  // Locks path for the run (a file already locked by this run is not locked again). A dry run takes no lock
  // and creates nothing, but is refused in the same way when another run holds one. Raises EInputError.
  void Take(const std::string& path, bool dryRun);

 private:
  std::vector<std::unique_ptr<platform::TFileLock>> FLocks;
};

}  // namespace cli
