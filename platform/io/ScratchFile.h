// The file that is written beside a target before it takes the target's place: named so that a later run
// can tell whether its writer still lives, written, given the original's owner, mode and attributes,
// synced and read back. Removed on destruction unless it was put in place.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Scratch names are ".NAME.regsweep-tmp.PID.START.SEQ": the writer's pid and start time, and a number that
// keeps two scratch files of one process apart.
struct TScratchName {
  std::string Name;  // the target's name
  pid_t Pid = 0;
  uint64_t StartTime = 0;
};
std::string ScratchName(const std::string& targetName);
std::optional<TScratchName> ParseScratchName(std::string_view name);

// The folder holding path ("." for a bare name) and the last part of path.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Makes what is now in the folder durable (a rename, a new name, a removal); raises EInputError naming
// shown when it cannot.
void SyncFolder(const std::string& folder, const std::string& shown);

class TScratchFile {
 public:
  // Creates the scratch file beside target with O_EXCL; shown names the file in messages. The mode is the
  // one the file is created with (the umask applies).
  TScratchFile(const std::string& target, const std::string& shown, mode_t createMode);
  ~TScratchFile();
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;

  void Write(std::string_view bytes);
  // Owner and group, extended attributes (read from originalFd when it is open) and mode of the original.
  void TakeMetadataOf(const struct stat& original, int originalFd);
  void SetMode(mode_t mode);
  // Flushes the file and checks that it reads back as bytes.
  void SyncAndVerify(std::string_view bytes);
  // Raises unless the scratch name still leads to the file written, so the file put in place is that one.
  void CheckStillAtItsName() const;
  // The file was renamed or linked into place: nothing to remove any more.
  void Placed() { FPlaced = true; }

  const std::string& Path() const { return FPath; }

 private:
  [[noreturn]] void Fail(const std::string& what, int error) const;

  std::string FPath;
  std::string FShown;
  int FFd = -1;
  bool FPlaced = false;
};

}  // namespace platform
