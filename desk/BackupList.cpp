// Finding the backups beside the inputs.
#include "desk/BackupList.h"

#include <algorithm>
#include <filesystem>

#include "cli/BackupFolder.h"
#include "platform/Exception.h"

namespace desk {

namespace fs = std::filesystem;

// Lists the direct subfolders that hold a manifest or bear the backup name, and gives each a line
// of text. A folder that cannot be opened yields an empty list, and an error on the way ends the
// scan with what was found so far.
std::vector<TBackupEntry> FindBackups(const std::string& folder) {
  std::vector<TBackupEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_directory(kind)) continue;
    const std::string path = it->path().string(), name = it->path().filename().string();
    TBackupEntry e{path, {}, false, {}};
    if (fs::exists(it->path() / std::string(cli::kBackupManifest), kind)) {
      // A manifest that fails to read leaves the entry unfinished, with the error as its reason.
      try {
        e.Created = cli::ReadBackupManifest(path).Created;
        e.Finished = true;
      } catch (const platform::Exception& why) {
        e.Why = why.what();
      }
    } else if (name.rfind(kBackupStem, 0) == 0) {
      e.Why = "unfinished: no manifest, the repair changed nothing";
    } else {
      continue;
    }
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const TBackupEntry& a, const TBackupEntry& b) {
    if (a.Finished != b.Finished) return a.Finished;
    // ISO 8601 times in UTC sort as text, so the greater string is newer. Unfinished entries have
    // no time and fall back to the path.
    return a.Created != b.Created ? a.Created > b.Created : a.Path < b.Path;
  });
  return out;
}

std::string BackupLine(const TBackupEntry& e) {
  const std::string name = fs::path(e.Path).filename().string();
  return e.Finished ? name + "   made " + e.Created : name + "   " + e.Why;
}

}  // namespace desk
