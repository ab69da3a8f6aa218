// Scratch files of dead writers, found by their names and removed.
#include "platform/io/ScratchCleanup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/io/FileSeam.h"
#include "platform/io/ProcessIdentity.h"
#include "platform/io/ScratchFile.h"

namespace platform {

// Works in two passes: reads the whole folder, noting names that parse as scratch names and whose
// writer is dead, then unlinks those, so the folder is not changed while it is being listed.
size_t RemoveDeadScratch(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) throw EInputError(folder, 0, std::string("cannot read the folder: ") + std::strerror(errno));
  std::vector<std::string> dead;
  while (const dirent* entry = ::readdir(dir)) {
    const auto scratch = ParseScratchName(entry->d_name);
    if (scratch && !ProcessRunning(scratch->Pid, scratch->StartTime)) dead.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  size_t removed = 0;
  for (const std::string& name : dead) {
    const std::string path = (folder == "/" ? "" : folder) + "/" + name;
    struct stat st {};
    // lstat does not follow a symbolic link, so a link bearing a scratch name is skipped, as is
    // one already gone.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (seam::Unlink(path) == 0) ++removed;
  }
  return removed;
}

}  // namespace platform
