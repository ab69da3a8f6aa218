// A drive held in memory: every key once in one buffer, found through a flat index with a tag per slot, and
// for each folder the name bits of what it holds. The file system's own; hosts fill it through TFileSystem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/containers/FlatIndex.h"
#include "platform/containers/Hash.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace detail {
// One key: where its bytes lie in the source's buffer, half of its hash to pass most other keys by without
// reading their bytes, and for a folder the name bits of what it holds.
struct TFileSlot {
  uint32_t Hash = 0;   // the low half of the key's hash
  uint32_t Names = 0;  // of a folder
  uint32_t Offset = 0;
  uint32_t Length : 31 = 0;
  uint32_t Folder : 1 = 0;
};

// The slots of a large tree do not stay in the cache, so a probe reads a tag per slot first; only a matching
// tag leads to the slot and the key's bytes. The context is the buffer of keys.
struct TFileSlots {
  using TSlot = TFileSlot;
  using TKey = std::string_view;
  using TContext = std::string_view;
  static constexpr bool kTagged = true;
  static constexpr size_t kMinSlots = 64;
  static constexpr size_t kMaxLoadNumerator = 1, kMaxLoadDenominator = 2;
  static bool Matches(const TFileSlot& slot, std::string_view key, uint64_t hash, std::string_view keys) {
    return slot.Hash == static_cast<uint32_t>(hash) && slot.Length == key.size() &&
           std::memcmp(keys.data() + slot.Offset, key.data(), key.size()) == 0;
  }
  // Only half the hash is kept; the place comes from the whole of it.
  static uint64_t HashOf(const TFileSlot& slot, std::string_view keys) {
    return THash::Of(keys.substr(slot.Offset, slot.Length));
  }
};
}  // namespace detail

class TMemoryFileSource : public IFileSource {
 public:
  void AddFile(const std::vector<std::string>& components);
  void AddFolder(const std::vector<std::string>& components);
  void AddFileKey(std::string_view key);
  void AddFolderKey(std::string_view key);
  TFileKind Lookup(const std::vector<std::string>& components) const override;
  TFileKind LookupKey(std::string_view key) const override;
  // The same with the key's THash; for a folder, names receives its name bits.
  TFileKind LookupKey(std::string_view key, uint64_t hash, uint32_t* names = nullptr) const;
  // A name's own hash (of an upper-cased last component), built a character at a time: the leading-part test
  // extends it by one character per part, so it is kept to one mixing step.
  static constexpr uint64_t kNameHashStart = THash::kStepStart;
  static uint64_t NameHashStep(uint64_t h, char c) { return THash::Step(h, c); }
  // Two bits for a name by its name hash. A folder's name bits hold those of every name in it, so a name whose
  // bits are not all there is surely not in the folder.
  static uint32_t NameBits(uint64_t nameHash) {
    const uint64_t m = nameHash * 0x9E3779B97F4A7C15ull;
    return (uint32_t{1} << (m >> 59)) | (uint32_t{1} << ((m >> 54) & 31));
  }

 private:
  void Insert(size_t at, std::string_view key, uint64_t hash, bool folder);
  // Adds the name bits of the key's last component to its folder.
  void AddName(std::string_view key);
  std::string FKeys;
  uint32_t FRootNames = 0;
  TFlatIndex<detail::TFileSlots> FIndex;
};

}  // namespace platform
