// Windows path normalisation, the drive table and system-folder redirection.
#include "platform/files/FileSystem.h"

#include <cctype>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

namespace {
std::string Join(const std::vector<std::string>& c) {
  std::string r;
  for (const auto& s : c) {
    r += '\\';
    r += s;
  }
  return r;
}

bool StartsWith(const std::vector<std::string>& c, const std::vector<std::string>& prefix) {
  if (c.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (c[i] != prefix[i]) return false;
  return true;
}

// Folders below the system folder that Windows leaves unredirected.
const std::vector<std::vector<std::string>> kRedirectExempt = {
    {"CATROOT"}, {"CATROOT2"}, {"DRIVERS", "ETC"}, {"LOGFILES"}, {"SPOOL"}};

thread_local bool tRedirectionEnabled = true;
}  // namespace

void TMemoryFileSource::AddFolder(const std::vector<std::string>& components) {
  std::vector<std::string> prefix;
  for (const auto& c : components) {
    prefix.push_back(c);
    FEntries[Join(prefix)] = true;
  }
}

void TMemoryFileSource::AddFile(const std::vector<std::string>& components) {
  if (components.empty()) return;
  AddFolder(std::vector<std::string>(components.begin(), components.end() - 1));
  auto [it, inserted] = FEntries.emplace(Join(components), false);
  (void)it;
  (void)inserted;  // a path listed as a folder elsewhere stays a folder
}

int TMemoryFileSource::Lookup(const std::vector<std::string>& components) const {
  if (components.empty()) return 2;
  const auto it = FEntries.find(Join(components));
  if (it == FEntries.end()) return 0;
  return it->second ? 2 : 1;
}

THostDirectorySource::THostDirectorySource(std::string directory) : FDirectory(std::move(directory)) {
  while (FDirectory.size() > 1 && FDirectory.back() == '/') FDirectory.pop_back();
}

const THostDirectorySource::TListing& THostDirectorySource::Listing(const std::string& hostPath) const {
  const auto found = FListings.find(hostPath);
  if (found != FListings.end()) return found->second;
  TListing listing;
  if (DIR* d = ::opendir(hostPath.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      struct stat st {};
      const bool folder = ::stat((hostPath + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      listing.emplace(UpperCase(name), std::make_pair(name, folder));
    }
    ::closedir(d);
  }
  return FListings.emplace(hostPath, std::move(listing)).first->second;
}

int THostDirectorySource::Walk(const std::vector<std::string>& components, std::string& path) const {
  path = FDirectory;
  bool folder = true;
  for (const auto& c : components) {
    if (!folder) return 0;
    const TListing& l = Listing(path);
    const auto it = l.find(c);
    if (it == l.end()) return 0;
    path += "/" + it->second.first;
    folder = it->second.second;
  }
  return folder ? 2 : 1;
}

int THostDirectorySource::Lookup(const std::vector<std::string>& components) const {
  std::string path;
  return Walk(components, path);
}

std::optional<std::string> THostDirectorySource::HostPath(const std::vector<std::string>& components) const {
  std::string path;
  if (!Walk(components, path)) return std::nullopt;
  return path;
}

std::optional<std::pair<char, std::vector<std::string>>> TFileSystem::Normalise(std::string_view path) {
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return std::nullopt;
  const char drive = UpCase(path[0]);
  std::vector<std::string> parts;
  size_t i = 2;
  while (i <= path.size()) {
    size_t end = path.find_first_of("\\/", i);
    if (end == std::string_view::npos) end = path.size();
    std::string part(path.substr(i, end - i));
    while (!part.empty() && (part.back() == '.' || part.back() == ' ') && part != "." && part != "..")
      part.pop_back();
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      if (part.find_first_of("<>\"|?*") != std::string::npos) return std::nullopt;
      parts.push_back(UpperCase(part));
    }
    i = end + 1;
  }
  return std::make_pair(drive, std::move(parts));
}

int TFileSystem::Kind(std::string_view path) const {
  auto norm = Normalise(path);
  if (!norm) return 0;
  auto& [drive, parts] = *norm;
  if (tRedirectionEnabled && FRedirectFrom && FRedirectTo && drive == FRedirectFrom->first) {
    const auto& from = FRedirectFrom->second;
    std::vector<std::string> sysnative(from.begin(), from.end() - (from.empty() ? 0 : 1));
    sysnative.push_back("SYSNATIVE");
    if (StartsWith(parts, from)) {
      bool exempt = false;
      for (const auto& e : kRedirectExempt) {
        std::vector<std::string> full = from;
        full.insert(full.end(), e.begin(), e.end());
        exempt = exempt || StartsWith(parts, full);
      }
      if (!exempt) {
        std::vector<std::string> moved = FRedirectTo->second;
        moved.insert(moved.end(), parts.begin() + static_cast<std::ptrdiff_t>(from.size()), parts.end());
        parts = std::move(moved);
        drive = FRedirectTo->first;
      }
    } else if (!from.empty() && StartsWith(parts, sysnative)) {
      // Sysnative reaches the real system folder from a redirected process.
      std::vector<std::string> real = from;
      real.insert(real.end(), parts.begin() + static_cast<std::ptrdiff_t>(sysnative.size()), parts.end());
      parts = std::move(real);
    }
  }
  const auto it = FDrives.find(drive);
  if (it == FDrives.end()) return 0;
  return it->second->Lookup(parts);
}

bool TFileSystem::FileExists(std::string_view path) const { return Kind(path) == 1; }

std::optional<std::string> TFileSystem::HostPath(std::string_view path) const {
  auto norm = Normalise(path);
  if (!norm) return std::nullopt;
  const auto it = FDrives.find(norm->first);
  if (it == FDrives.end()) return std::nullopt;
  const auto* host = dynamic_cast<const THostDirectorySource*>(it->second.get());
  if (!host) return std::nullopt;
  std::vector<std::string>& parts = norm->second;
  if (auto found = host->HostPath(parts)) return found;
  if (parts.empty()) return std::nullopt;
  // The last name as written, without the trailing dots and spaces that Windows drops; a path ending in a
  // separator, "." or ".." names no new file.
  std::string_view leaf = path.substr(path.find_last_of("\\/:") + 1);
  while (!leaf.empty() && (leaf.back() == '.' || leaf.back() == ' ')) leaf.remove_suffix(1);
  if (leaf.empty() || UpperCase(leaf) != parts.back()) return std::nullopt;
  parts.pop_back();
  if (host->Lookup(parts) != 2) return std::nullopt;
  return *host->HostPath(parts) + "/" + std::string(leaf);
}

bool TFileSystem::DirectoryExists(std::string_view path) const { return Kind(path) == 2; }

void TFileSystem::Mount(char drive, std::shared_ptr<IFileSource> source) { FDrives[UpCase(drive)] = std::move(source); }

void TFileSystem::MountHostDirectory(char drive, const std::string& directory) {
  struct stat st {};
  if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw EInputError(directory, 0, "not a directory");
  Mount(drive, std::make_shared<THostDirectorySource>(directory));
}

std::shared_ptr<TMemoryFileSource> TFileSystem::MemorySource(char drive) {
  auto& slot = FDrives[UpCase(drive)];
  auto mem = std::dynamic_pointer_cast<TMemoryFileSource>(slot);
  if (!mem) {
    mem = std::make_shared<TMemoryFileSource>();
    slot = mem;
  }
  return mem;
}

void TFileSystem::AddFile(std::string_view path) {
  if (auto n = Normalise(path)) MemorySource(n->first)->AddFile(n->second);
}

void TFileSystem::AddFolder(std::string_view path) {
  if (auto n = Normalise(path)) MemorySource(n->first)->AddFolder(n->second);
}

void TFileSystem::LoadManifest(std::string_view text, const std::string& source) {
  struct TEntry {
    std::string Path;
    bool Folder;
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
    if (!Normalise(s))
      throw EInputError(source, line, "expected a Windows path with a drive letter, like C:\\Windows\\notepad.exe");
    const bool folder = s.back() == '\\' || s.back() == '/' || s.size() == 2;
    entries.push_back({s, folder});
  }
  for (const auto& e : entries) e.Folder ? AddFolder(e.Path) : AddFile(e.Path);
}

void TFileSystem::SetRedirection(std::string from, std::string to) {
  FRedirectFrom = Normalise(from);
  FRedirectTo = Normalise(to);
}

bool TFileSystem::ThreadRedirectionEnabled() { return tRedirectionEnabled; }

void TFileSystem::SetThreadRedirectionEnabled(bool on) { tRedirectionEnabled = on; }

}  // namespace platform
