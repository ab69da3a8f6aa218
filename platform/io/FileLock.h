// A lock for a whole run on a file the run may write (a hive, an output file), so that two runs never change
// one file at once. It is an advisory open-file-description lock on a lock file beside the real file (after
// symbolic links), ".NAME.regsweep-lock", that holds a line naming the holder.
//
// The lock file cannot sit on the file itself, since a replacement renames a new file over it. It is
// removed at release while still locked; a second run that opened it just before then finds, once it holds
// the lock, that the name no longer leads to the file it locked, and starts again on a fresh one. A lock
// file left by a run that died holds no lock (the system drops it with the process), so it stops no one.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The lock file that stands for path.
std::string LockFileOf(const std::string& path);

class TFileLock {
 public:
  // Takes the lock at once or raises EInputError "PATH: is being changed by another regsweep (pid N: ..., since
  // ...)"; holder describes this run to others (its command line when empty). Also raises, naming the path,
  // when the lock file cannot be made.
  explicit TFileLock(const std::string& path, const std::string& holder = {});
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  const std::string& Path() const { return FPath; }
  const std::string& LockPath() const { return FLockPath; }

 private:
  std::string FPath;
  std::string FLockPath;
  int FFd = -1;
};

// Who holds the lock on path ("pid N: COMMAND, since TIME"), or nothing when no one does. Creates nothing, takes
// no lock, so a dry run may ask without getting in a real run's way.
std::optional<std::string> TryDescribeHolder(const std::string& path);

}  // namespace platform
