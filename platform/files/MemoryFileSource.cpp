// The in-memory drive: keys and their folders' name bits.
#include "platform/files/MemoryFileSource.h"

namespace platform {

namespace {
// Keeps a drive's paths as keys in one growing buffer, with an index slot per key telling where
// its bytes lie and whether it is a folder. Adding a path enters the folders above it first,
// because a name's bits go into the slot of the folder holding it. The root has no slot: it is the
// empty key, always a folder, with its name bits in a field of its own.
std::string Join(const std::vector<std::string>& c) {
  std::string r;
  for (const auto& s : c) {
    r += '\\';
    r += s;
  }
  return r;
}
}  // namespace

void TMemoryFileSource::Insert(size_t at, std::string_view key, uint64_t hash, bool folder) {
  detail::TFileSlot slot;
  slot.Hash = static_cast<uint32_t>(hash);
  slot.Offset = static_cast<uint32_t>(FKeys.size());
  slot.Length = static_cast<uint32_t>(key.size());
  slot.Folder = folder;
  FIndex.Put(at, hash, slot);
  FKeys += key;
}

void TMemoryFileSource::AddFolderKey(std::string_view key) {
  // Shortest prefix first: \A\B gives \A, then the whole key when no further separator is found.
  // So AddName finds the parent's slot in place.
  for (size_t end = key.find('\\', 1);; end = key.find('\\', end + 1)) {
    const std::string_view prefix = key.substr(0, end);
    if (prefix.empty()) break;
    // Room is made before the search, so that the position found still holds when Insert uses it.
    FIndex.Reserve(FIndex.Size() + 1, FKeys);
    const uint64_t hash = THash::Of(prefix);
    const size_t at = FIndex.Find(prefix, hash, FKeys);
    if (!FIndex.Used(at)) {
      Insert(at, prefix, hash, true);
      AddName(prefix);
    } else {
      // A path first added as a file becomes a folder once something is added below it.
      FIndex[at].Folder = true;
    }
    if (end == std::string_view::npos) break;
  }
}

void TMemoryFileSource::AddFileKey(std::string_view key) {
  if (key.empty()) return;
  AddFolderKey(key.substr(0, key.rfind('\\')));
  FIndex.Reserve(FIndex.Size() + 1, FKeys);
  const uint64_t hash = THash::Of(key);
  const size_t at = FIndex.Find(key, hash, FKeys);
  // A path listed as a folder elsewhere stays a folder.
  if (!FIndex.Used(at)) {
    Insert(at, key, hash, false);
    AddName(key);
  }
}

void TMemoryFileSource::AddName(std::string_view key) {
  const size_t last = key.rfind('\\');
  const std::string_view folder = key.substr(0, last == std::string_view::npos ? 0 : last);
  uint64_t nameHash = kNameHashStart;
  for (const char c : key.substr(last == std::string_view::npos ? 0 : last + 1)) nameHash = NameHashStep(nameHash, c);
  // Bits are only ever added, so a set bit may stem from another name, while a clear one proves
  // absence.
  const uint32_t bits = NameBits(nameHash);
  if (folder.empty()) {
    FRootNames |= bits;
    return;
  }
  const size_t at = FIndex.Find(folder, THash::Of(folder), FKeys);
  if (FIndex.Used(at)) FIndex[at].Names |= bits;
}

void TMemoryFileSource::AddFolder(const std::vector<std::string>& components) { AddFolderKey(Join(components)); }

void TMemoryFileSource::AddFile(const std::vector<std::string>& components) { AddFileKey(Join(components)); }

TFileKind TMemoryFileSource::LookupKey(std::string_view key) const { return LookupKey(key, THash::Of(key)); }

TFileKind TMemoryFileSource::LookupKey(std::string_view key, uint64_t hash, uint32_t* names) const {
  if (key.empty()) {
    if (names) *names = FRootNames;
    return TFileKind::Folder;
  }
  const detail::TFileSlot* slot = FIndex.Lookup(key, hash, FKeys);
  // names is left untouched for a missing key.
  if (!slot) return TFileKind::Missing;
  if (names) *names = slot->Names;
  return slot->Folder ? TFileKind::Folder : TFileKind::File;
}

TFileKind TMemoryFileSource::Lookup(const std::vector<std::string>& components) const {
  return LookupKey(Join(components));
}

}  // namespace platform
