// File and folder existence for Windows paths (drive letter, backslashes), served per drive letter by an
// in-memory tree or a host directory. Matching ignores case; a run of separators counts as one; "." and ".."
// are resolved and trailing dots and spaces of a name are dropped, as Windows does. A 32-bit process on
// 64-bit Windows sees the system folder redirected unless its thread switched redirection off.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileKind.h"
#include "platform/files/FileQuestions.h"

namespace platform {

// One drive's content. Paths are the normalised upper-cased components below the drive root.
class IFileSource {
 public:
  virtual ~IFileSource() = default;
  // What the components name; the root (no components) is a folder.
  virtual TFileKind Lookup(const std::vector<std::string>& components) const = 0;
  // The same for a key: each component preceded by a backslash ("" for the root). Splits and calls Lookup
  // unless a source serves keys directly.
  virtual TFileKind LookupKey(std::string_view key) const;
};

// A drive held in memory, as AddFile and AddFolder fill it.
class TMemoryFileSource;
// The system folder's redirection, prepared for the lookups.
struct TFolderRedirection;

// A host directory served as a drive; each component is matched without regard to case.
class THostDirectorySource : public IFileSource {
 public:
  explicit THostDirectorySource(std::string directory);
  TFileKind Lookup(const std::vector<std::string>& components) const override;
  // The host path of the entry the (upper-cased) components name, with the host's spelling; nullopt when missing.
  std::optional<std::string> HostPath(const std::vector<std::string>& components) const;

 private:
  // Upper-cased entry name -> (host name, is folder), read once per folder.
  using TListing = std::map<std::string, std::pair<std::string, bool>>;
  const TListing& Listing(const std::string& hostPath) const;
  // path receives the host path walked.
  TFileKind Walk(const std::vector<std::string>& components, std::string& path) const;
  std::string FDirectory;
  mutable std::map<std::string, TListing> FListings;
};

// The machine's file table: the drives and what serves each, and the redirection; it answers the path checks'
// questions as IFileQuestions states them.
class TFileSystem final : public IFileQuestions {
 public:
  bool FileExists(std::string_view path) const override;
  bool DirectoryExists(std::string_view path) const override;
  bool Exists(std::string_view path) const override { return Kind(path) != TFileKind::Missing; }
  std::optional<bool> AnyLeadingPartExists(std::string_view folder, std::string_view name) const override;
  // The host path behind a path on a drive mounted from a host directory, with the host's spelling; for a
  // last name missing from an existing folder, the folder's host path and the name as written, so that a
  // file can be made there. nullopt for other drives and paths without a drive. No redirection applies.
  std::optional<std::string> HostPath(std::string_view path) const;

  // Mounts a source at a drive letter, replacing what was there.
  void Mount(char drive, std::shared_ptr<IFileSource> source);
  void MountHostDirectory(char drive, const std::string& directory);
  // Whether the path is a Windows path with a drive letter, as AddFile and AddFolder take.
  static bool IsDrivePath(std::string_view path);
  void AddFile(std::string_view path);
  void AddFolder(std::string_view path);
  void Clear() {
    FDrives.clear();
    FDriveTable.fill(nullptr);
    FMemoryTable.fill(nullptr);
  }

  // Redirection of the system folder for a 32-bit process on 64-bit Windows (from, to: full folder paths).
  void SetRedirection(std::string from, std::string to);
  // The calling thread's redirection switch; true after start.
  static bool ThreadRedirectionEnabled();
  static void SetThreadRedirectionEnabled(bool on);
  bool RedirectionMayApply(std::string_view path) const override;
  bool RedirectionMayApplyUnder(std::string_view folder) const override;

  // Splits a Windows path into its drive letter (upper case) and normalised upper-cased components;
  // nullopt for a path that names no drive.
  static std::optional<std::pair<char, std::vector<std::string>>> Normalise(std::string_view path);
  // The same as one key, each component preceded by a backslash ("" for the drive root), written into key;
  // false for a path that names no drive.
  static bool NormaliseKey(std::string_view path, char& drive, std::string& key);

 private:
  TFileKind Kind(std::string_view path) const;
  // The kind of a normalised key, after redirection; nullopt when the source is not held in memory and asking
  // is not allowed (memoryOnly).
  std::optional<TFileKind> KindOfKey(char drive, std::string_view key, uint64_t hash, bool memoryOnly) const;
  // Where the thread's redirection moves every path below a folder key alike, the folder they all move to
  // (the same when none moves), written into drive and folder; false when some move differently.
  bool MovesAlike(char& drive, std::string_view key, std::string& folder) const;
  std::shared_ptr<TMemoryFileSource> MemorySource(char drive);
  void SetDrive(char drive, std::shared_ptr<IFileSource> source);

  std::map<char, std::shared_ptr<IFileSource>> FDrives;
  std::array<const IFileSource*, 256> FDriveTable{};         // FDrives by letter, for the lookups
  std::array<const TMemoryFileSource*, 256> FMemoryTable{};  // the same where the source is held in memory
  std::shared_ptr<const TFolderRedirection> FRedirection;    // immutable once set, so copies may share it
};

}  // namespace platform
