// Adding to the packed exclusion list.
#include "desk/KeepList.h"

#include <algorithm>

#include "engine/ResourceFile.h"
#include "platform/io/FileReplace.h"
#include "platform/io/HostFiles.h"
#include "platform/io/MemoryStream.h"

namespace desk {

std::string KeepEntry(const cli::TFindingFields& f) {
  const std::string key = f.Root + f.Key;
  const std::string full = key + "\\" + f.Value + "\\" + f.Data;
  size_t end = full.size();
  if (const size_t comment = full.find("//"); comment != std::string::npos) end = std::min(end, comment);
  for (size_t i = 0; i < end; ++i)
    if (static_cast<unsigned char>(full[i]) < 0x20) {
      end = i;
      break;
    }
  // Lines lose their trailing spaces; a shorter entry still matches, so cut them here too.
  while (end > 0 && full[end - 1] == ' ') --end;
  // A cut inside the key name would leave the start of some other, broader key, so no entry is
  // given and the caller has to report it.
  if (end < key.size()) return {};
  return full.substr(0, end);
}

void AddToExclusionList(const std::string& file, const std::string& entry) {
  std::string text;
  if (platform::HostFileExists(file)) {
    platform::TMemoryStream unpacked;
    engine::UnpackResourceFile(file, nullptr, engine::kDefaultMaxInflatedSize, unpacked);
    text = unpacked.Bytes();
    // An old list whose last line has no line break would otherwise run together with the new
    // entry and spoil both.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
  }
  text += entry + "\r\n";
  platform::ReplaceOrCreateFile(file, engine::PackResource(text));
}

}  // namespace desk
