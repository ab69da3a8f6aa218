// Skin file paths: folder and name parts, host files behind Windows paths, and safe picture names.
#include "controls/ImageSkinPaths.h"

#include "platform/Machine.h"
#include "platform/io/HostFiles.h"

namespace controls {

namespace {
// Cuts path strings into folder and name, finds the host file behind a path and vets picture
// names, with free functions that keep no state. Splitting cuts after the last backslash, slash or
// colon, so folder plus name gives the path back. The existence test resolves through SkinHostPath
// first, while the name check looks at the text alone.
constexpr std::string_view kDelimiters = "\\/:";
}  // namespace

std::string SkinFolderOf(std::string_view path) {
  const size_t last = path.find_last_of(kDelimiters);
  // The delimiter stays on, so a name can be appended directly: "C:\Tools\a.exe" gives
  // "C:\Tools\".
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string SkinFileNameOf(std::string_view path) {
  const size_t last = path.find_last_of(kDelimiters);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::optional<std::string> SkinHostPath(const std::string& path) {
  if (platform::TFileSystem::Normalise(path)) return platform::CurrentMachine().Files.HostPath(path);
  std::string host = path;
  for (char& c : host)
    if (c == '\\') c = '/';
  return host;
}

bool SkinFileExists(const std::string& path) {
  const auto host = SkinHostPath(path);
  return host && platform::HostFileExists(*host);
}

bool IsSkinRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '\\' || name.front() == '/' || name.find(':') != std::string_view::npos)
    return false;
  // Folders below the base so far: "a\..\b" goes 1, 0, 1 and passes, while "a\..\..\b" reaches -1
  // and fails at once, whatever follows.
  int depth = 0;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    // Windows drops trailing dots, so "..." and ".. " climb as ".." does.
    const bool dots = !part.empty() && part.find_first_not_of('.') == std::string_view::npos;
    if (dots && part.size() >= 2) {
      if (--depth < 0) return false;
    } else if (!part.empty() && !dots) {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace controls
