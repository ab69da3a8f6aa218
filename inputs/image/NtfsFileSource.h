// An NTFS volume served as a drive: names matched without regard to case as Windows matches them, short 8.3
// names and every hard link found as the folder lists them, junctions and symbolic links followed.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "inputs/image/NtfsVolume.h"
#include "platform/files/FileSystem.h"

namespace platform {

class TNtfsFileSource : public IFileSource {
 public:
  // Links followed on one path before it counts as missing, as Windows stops a loop of links.
  static constexpr int kMaxLinks = 31;

  struct TFound {
    uint64_t Ref = 0;
    bool Folder = false;
    std::string Path;  // "\Windows\System32", as the volume spells it, after the links followed
  };

  explicit TNtfsFileSource(std::shared_ptr<const TNtfsVolume> volume);
  TFileKind Lookup(const std::vector<std::string>& components) const override;
  // The entry the upper-cased components name below the root; nullopt when missing.
  std::optional<TFound> Find(const std::vector<std::string>& components) const;
  const TNtfsVolume& Volume() const { return *FVolume; }
  // Forgets what was listed, after the volume was written.
  void Forget();

 private:
  struct TFolder {
    std::optional<TNtfsLink> Link;                        // the folder's own, when it is a junction or symbolic link
    std::unordered_map<std::string, TNtfsEntry> Entries;  // by upper-cased name; the first of equal names
  };
  const TFolder& Folder(uint64_t ref) const;
  std::optional<TFound> Walk(const std::vector<std::string>& components, int& links) const;

  std::shared_ptr<const TNtfsVolume> FVolume;
  mutable std::mutex FLock;
  mutable std::unordered_map<uint64_t, TFolder> FFolders;
};

}  // namespace platform
