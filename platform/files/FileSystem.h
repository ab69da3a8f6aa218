// File and folder existence for Windows paths (drive letter, backslashes), served per drive letter by an
// in-memory tree or a host directory. Matching ignores case; a run of separators counts as one; "." and ".."
// are resolved and trailing dots and spaces of a name are dropped, as Windows does. A 32-bit process on
// 64-bit Windows sees the system folder redirected unless its thread switched redirection off.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One drive's content. Paths are the normalised upper-cased components below the drive root.
class IFileSource {
 public:
  virtual ~IFileSource() = default;
  // 0 missing, 1 file, 2 folder.
  virtual int Lookup(const std::vector<std::string>& components) const = 0;
};

class TMemoryFileSource : public IFileSource {
 public:
  void AddFile(const std::vector<std::string>& components);
  void AddFolder(const std::vector<std::string>& components);
  int Lookup(const std::vector<std::string>& components) const override;

 private:
  std::map<std::string, bool> FEntries;  // joined upper path -> is folder
};

// A host directory served as a drive; each component is matched without regard to case.
class THostDirectorySource : public IFileSource {
 public:
  explicit THostDirectorySource(std::string directory);
  int Lookup(const std::vector<std::string>& components) const override;
  // The host path of the entry the (upper-cased) components name, with the host's spelling; nullopt when missing.
  std::optional<std::string> HostPath(const std::vector<std::string>& components) const;

 private:
  // Upper-cased entry name -> (host name, is folder), read once per folder.
  using TListing = std::map<std::string, std::pair<std::string, bool>>;
  const TListing& Listing(const std::string& hostPath) const;
  // 0 missing, 1 file, 2 folder; path receives the host path walked.
  int Walk(const std::vector<std::string>& components, std::string& path) const;
  std::string FDirectory;
  mutable std::map<std::string, TListing> FListings;
};

class TFileSystem {
 public:
  bool FileExists(std::string_view path) const;
  bool DirectoryExists(std::string_view path) const;
  bool Exists(std::string_view path) const { return Kind(path) != 0; }
  // The host path behind a path on a drive mounted from a host directory, with the host's spelling; for a
  // last name missing from an existing folder, the folder's host path and the name as written, so that a
  // file can be made there. nullopt for other drives and paths without a drive. No redirection applies.
  std::optional<std::string> HostPath(std::string_view path) const;

  // Mounts a source at a drive letter, replacing what was there.
  void Mount(char drive, std::shared_ptr<IFileSource> source);
  void MountHostDirectory(char drive, const std::string& directory);
  // One Windows path per line (lines end at CR, LF or CR LF); a trailing backslash marks a folder; blank and
  // '#' lines are skipped.
  // Raises EInputError naming the source and line. Nothing is added when a line is bad.
  void LoadManifest(std::string_view text, const std::string& source);
  void AddFile(std::string_view path);
  void AddFolder(std::string_view path);
  void Clear() { FDrives.clear(); }

  // Redirection of the system folder for a 32-bit process on 64-bit Windows (from, to: full folder paths).
  void SetRedirection(std::string from, std::string to);
  // The calling thread's redirection switch; true after start.
  static bool ThreadRedirectionEnabled();
  static void SetThreadRedirectionEnabled(bool on);

  // Splits a Windows path into its drive letter (upper case) and normalised upper-cased components;
  // nullopt for a path that names no drive.
  static std::optional<std::pair<char, std::vector<std::string>>> Normalise(std::string_view path);

 private:
  int Kind(std::string_view path) const;
  std::shared_ptr<TMemoryFileSource> MemorySource(char drive);

  std::map<char, std::shared_ptr<IFileSource>> FDrives;
  std::optional<std::pair<char, std::vector<std::string>>> FRedirectFrom, FRedirectTo;
};

}  // namespace platform
