// File and folder existence for Windows paths (drive letter, backslashes), served per drive letter by an
// in-memory tree or a host directory. Matching ignores case; a run of separators counts as one; "." and ".."
// are resolved and trailing dots and spaces of a name are dropped, as Windows does. A 32-bit process on
// 64-bit Windows sees the system folder redirected unless its thread switched redirection off.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// A key's hash, built a character at a time or a text at a time with the same result; never 0.
class TKeyHash {
 public:
  void Add(char c) {
    FTail |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << (8 * (FSize & 7));
    if ((++FSize & 7) == 0) {
      Mix(FTail);
      FTail = 0;
    }
  }
  void Add(std::string_view s) {
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Whole words at once where they line up, as Add(char) would have built them.
      while (i < s.size() && (FSize & 7) != 0) Add(s[i++]);
      for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        Mix(w);
        FSize += 8;
      }
    }
    // The last bytes of a text of eight or more at once, as Add(char) would have gathered them.
    if (i < s.size() && (FSize & 7) == 0 && s.size() >= 8) {
      const size_t rest = s.size() - i;
      uint64_t w;
      std::memcpy(&w, s.data() + s.size() - 8, 8);
      if constexpr (std::endian::native == std::endian::little) {
        FTail = w >> (8 * (8 - rest));
        FSize += rest;
        return;
      }
    }
    for (; i < s.size(); ++i) Add(s[i]);
  }
  uint64_t Value() const;
  static uint64_t Of(std::string_view s) {
    TKeyHash h;
    h.Add(s);
    return h.Value();
  }

 private:
  void Mix(uint64_t w) {
    FState = (FState ^ w) * 0xFF51AFD7ED558CCDull;
    FState ^= FState >> 32;
  }
  uint64_t FState = 0x9E3779B97F4A7C15ull, FTail = 0;
  size_t FSize = 0;
};

class TMemoryFileSource : public IFileSource {
 public:
  void AddFile(const std::vector<std::string>& components);
  void AddFolder(const std::vector<std::string>& components);
  void AddFileKey(std::string_view key);
  void AddFolderKey(std::string_view key);
  TFileKind Lookup(const std::vector<std::string>& components) const override;
  TFileKind LookupKey(std::string_view key) const override;
  // The same with the key's TKeyHash; for a folder, names receives its name bits.
  TFileKind LookupKey(std::string_view key, uint64_t hash, uint32_t* names = nullptr) const;
  // A name's own hash (of an upper-cased last component), built a character at a time: the leading-part test
  // extends it by one character per part, so it is kept to a step of two instructions.
  static constexpr uint64_t kNameHashStart = 0xCBF29CE484222325ull;
  static uint64_t NameHashStep(uint64_t h, char c) { return (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull; }
  // Two bits for a name by its name hash. A folder's name bits hold those of every name in it, so a name whose
  // bits are not all there is surely not in the folder.
  static uint32_t NameBits(uint64_t nameHash) {
    const uint64_t m = nameHash * 0x9E3779B97F4A7C15ull;
    return (uint32_t{1} << (m >> 59)) | (uint32_t{1} << ((m >> 54) & 31));
  }

 private:
  // Every key once in one buffer, found through an open-addressed table. A lookup first reads a one-byte tag
  // per slot (the top eight bits of the hash, never 0, which marks a free slot); the tags of a large tree stay
  // in the cache, and only a matching tag leads to the slot and the key's bytes.
  struct TSlot {
    uint32_t Hash = 0;   // the low half of the key's hash
    uint32_t Names = 0;  // of a folder
    uint32_t Offset = 0;
    uint32_t Length : 31 = 0;
    uint32_t Folder : 1 = 0;
  };
  static uint8_t Tag(uint64_t hash) {
    const auto top = static_cast<uint8_t>(hash >> 56);
    return top != 0 ? top : 1;
  }
  // The slot holding the key, or the free one where it would go.
  size_t Find(std::string_view key, uint64_t hash) const;
  void Insert(size_t at, std::string_view key, uint64_t hash, bool folder);
  // Adds the name bits of the key's last component to its folder.
  void AddName(std::string_view key);
  void Grow();
  std::string FKeys;
  uint32_t FRootNames = 0;
  std::vector<uint8_t> FTags;
  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};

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
  // A redirection as keys, prepared once: the from and to folders, the Sysnative alias and the exempt folders.
  struct TRedirection {
    char FromDrive = 0, ToDrive = 0;
    std::string From, To, Sysnative;
    std::vector<std::string> Exempt;
    // The folders holding From, Sysnative or an exempt folder: below them, paths move unlike one another.
    std::vector<std::string> Split;
    // The first letter of each exempt folder's own name, which every key below one has right after From.
    std::array<bool, 256> ExemptStart{};
    // Whether a key lying at or below From is in an exempt folder.
    bool IsExempt(std::string_view key) const;
    // The first bytes From and Sysnative share (up to eight), as a word and its mask; no bytes when none.
    uint64_t Head = 0, HeadMask = 0;
    // False when the key surely is neither at or below From or Sysnative, nor one of the folders holding them:
    // its first eight bytes differ from the shared ones. Keys shorter than eight bytes are always asked in full.
    bool MayMove(std::string_view key) const {
      if (HeadMask == 0 || key.size() < 8) return true;
      uint64_t w;
      std::memcpy(&w, key.data(), 8);
      return ((w ^ Head) & HeadMask) == 0;
    }
  };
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
  std::optional<TRedirection> FRedirection;
};

}  // namespace platform
