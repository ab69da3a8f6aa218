// Where a repair reads and writes its hives: files on the host, or files inside the NTFS volume of a disk image.
// Both keep one discipline: locked for the run, read once, written beside, read back, put in place only while
// the hive is still what was read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/HiveLocks.h"
#include "cli/Inputs.h"
#include "platform/io/FileSnapshot.h"

namespace cli {

class THiveAccess {
 public:
  // image: where the --image input's volume lies, when there is one.
  explicit THiveAccess(std::optional<TLoadedImage> image = std::nullopt);
  ~THiveAccess();
  THiveAccess(const THiveAccess&) = delete;
  THiveAccess& operator=(const THiveAccess&) = delete;

  // Locks a file the run may write for the whole run (for a hive inside the image: the image itself, once, after
  // refusing an image this user may not write and a volume Windows left hibernated or not shut down). A dry run
  // locks nothing but is refused the same way. Raises EInputError.
  void Lock(const std::string& file, bool dryRun);
  // The hive as it is now. Raises EInputError naming it when it cannot be read, or (inside the image) when it is
  // no longer what was loaded.
  platform::TFileSnapshot Read(const platform::THiveInfo& hive);
  // Puts bytes in place of the hive that was read (ReplaceFile on the host, ReplaceNtfsFile inside the image, after
  // checking that the image was not changed by anyone else since it was read). Raises EInputError.
  void Replace(const platform::TFileSnapshot& was, std::string_view bytes);
  // Whether the hive now holds exactly these bytes (after a failure, to say what is there).
  bool Holds(const platform::TFileSnapshot& was, std::string_view bytes);
  // Whether two names of hive files name the same one (another spelling of the image's path included).
  bool SameHive(const std::string& a, const std::string& b) const;

 private:
  struct TImage;
  bool InImage(const std::string& file) const;
  THiveLocks FLocks;
  std::unique_ptr<TImage> FImage;
};

}  // namespace cli
