// Reading a file manifest into the file table.
#include "inputs/manifest/FileManifest.h"

#include <vector>

#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

void LoadFileManifest(TFileSystem& files, std::string_view text, const std::string& source) {
  struct TEntry {
    std::string Path;
    TFileKind Kind;
  };
  std::vector<TEntry> entries;
  int line = 0;
  size_t i = 0;
  while (i < text.size()) {
    // Lines end at a carriage return, a line feed or both, as text files read on Windows do.
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = text.size();
    ++line;
    std::string s = Trim(text.substr(i, end - i));
    i = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    if (line == 1 && s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    if (s.empty() || s[0] == '#') continue;
    if (s.find('\0') != std::string::npos)
      throw EInputError(source, line, "NUL byte in the line: the file looks like UTF-16; save it as UTF-8");
    if (!TFileSystem::IsDrivePath(s))
      throw EInputError(source, line, "expected a Windows path with a drive letter, like C:\\Windows\\notepad.exe");
    const bool folder = s.back() == '\\' || s.back() == '/' || s.size() == 2;
    entries.push_back({s, folder ? TFileKind::Folder : TFileKind::File});
  }
  for (const auto& e : entries) e.Kind == TFileKind::Folder ? files.AddFolder(e.Path) : files.AddFile(e.Path);
}

}  // namespace platform
