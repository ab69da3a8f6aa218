// Windows path normalisation, the drive table and system-folder redirection.
#include "platform/files/FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Exception.h"
#include "platform/containers/Hash.h"
#include "platform/files/MemoryFileSource.h"
#include "platform/files/Redirection.h"
#include "platform/text/Ascii.h"
#include "platform/text/Chars16.h"
#include "platform/text/Text.h"
#include "platform/threads/ThreadScratch.h"

namespace platform {

namespace {
// Whether a key lies at or below the folder a prefix key names.
bool AtOrBelow(std::string_view key, std::string_view prefix) {
  return HasPrefix(key, prefix) && (key.size() == prefix.size() || key[prefix.size()] == '\\');
}

// Folders below the system folder that Windows leaves unredirected.
constexpr const char* kRedirectExempt[] = {"\\CATROOT", "\\CATROOT2", "\\DRIVERS\\ETC", "\\LOGFILES", "\\SPOOL"};

// Characters no normalised name may hold, as a table.
constexpr std::string_view kBadNameChars = "<>\"|?*";
constexpr std::array<bool, 256> kBadName = [] {
  std::array<bool, 256> t{};
  for (const char c : kBadNameChars) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

// The length of a name once Windows drops its trailing dots and spaces; "." and ".." keep theirs.
constexpr size_t KeptNameLength(std::string_view name) {
  size_t n = name.size();
  while (n > 0 && (name[n - 1] == '.' || name[n - 1] == ' ') && !(n == 1 && name[0] == '.') &&
         !(n == 2 && name[0] == '.' && name[1] == '.'))
    --n;
  return n;
}

// What the normalisation does with each character: the upper-cased character, and whether it ends a component
// or cannot be in a name.
struct TCharClass {
  char Upper;
  bool Separator, Bad;
};
constexpr std::array<TCharClass, 256> kChars = [] {
  std::array<TCharClass, 256> t{};
  for (size_t c = 0; c < t.size(); ++c) {
    const char ch = static_cast<char>(c);
    t[c] = {UpperAscii(ch), ch == '\\' || ch == '/', kBadName[c]};
  }
  return t;
}();

// The usual path holds plain names between single backslashes, none ending in a dot or a space; its key is the
// path upper-cased sixteen characters at a time, with a backslash put before its first name and the one after
// its last name dropped. Any other path goes the long way.

// Whether the sixteen characters at text (the one before them readable too) keep the plain form; they are
// written upper-cased to out.
bool PlainChars16(const char* text, char* out) {
  const TChars16 v = Load16(text);
  const TChars16 before = Load16(text - 1);
  // '"' and '*' are the bytes that give 0x2A with bit 3 set; with bits 0 and 1 set, '<', '>' and '?' give 0x3F,
  // and so does '=', which is allowed and only sends its path the long way.
  const TChars16 odd = (v == '/') | (v == '|') | ((v | 0x08) == 0x2A) | ((v | 0x03) == 0x3F) |
                       ((v == '\\') & ((before == '\\') | (before == '.') | (before == ' ')));
  if (Any16(odd)) return false;
  Store16(out, UpperAscii16(v));
  return true;
}

// The plain form of what follows "X:" (size characters, the colon before them), written to out, which has room
// for size + 1; false, with out spoilt, when the path is not plain.
bool NormalisePlainKey(const char* text, size_t size, char* out, size_t& written) {
  if (size == 0 || text[size - 1] == '.' || text[size - 1] == ' ') return false;
  const size_t lead = text[0] == '\\' ? 0 : 1;
  out[0] = '\\';
  char* const to = out + lead;
  if (size >= 16) {
    // The last block overlaps the one before it; both write the same characters there.
    for (size_t i = 0; i + 16 < size; i += 16)
      if (!PlainChars16(text + i, to + i)) return false;
    if (!PlainChars16(text + size - 16, to + size - 16)) return false;
  } else {
    const char* const before = text - 1;  // the colon, then each character before the next
    for (size_t i = 0; i < size; ++i) {
      const TCharClass& c = kChars[static_cast<unsigned char>(text[i])];
      if (c.Bad || text[i] == '/') return false;
      if (text[i] == '\\' && (before[i] == '\\' || before[i] == '.' || before[i] == ' ')) return false;
      to[i] = c.Upper;
    }
  }
  written = lead + size;
  if (out[written - 1] == '\\') --written;
  return true;
}

// The calling thread's redirection switch: state a 32-bit Windows process keeps per thread, not scratch.
thread_local bool tRedirectionEnabled = true;
// The thread's buffers for a key the redirection moved and for the keys of the leading parts, each used by one
// lookup at a time.
struct TMovedKey;
struct TPartKey;
}  // namespace

TFileKind IFileSource::LookupKey(std::string_view key) const {
  std::vector<std::string> components;
  for (size_t i = 0; i < key.size();) {
    const size_t end = std::min(key.find('\\', i + 1), key.size());
    components.emplace_back(key.substr(i + 1, end - i - 1));
    i = end;
  }
  return Lookup(components);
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

TFileKind THostDirectorySource::Walk(const std::vector<std::string>& components, std::string& path) const {
  path = FDirectory;
  bool folder = true;
  for (const auto& c : components) {
    if (!folder) return TFileKind::Missing;
    const TListing& l = Listing(path);
    const auto it = l.find(c);
    if (it == l.end()) return TFileKind::Missing;
    path += "/" + it->second.first;
    folder = it->second.second;
  }
  return folder ? TFileKind::Folder : TFileKind::File;
}

TFileKind THostDirectorySource::Lookup(const std::vector<std::string>& components) const {
  std::string path;
  return Walk(components, path);
}

std::optional<std::string> THostDirectorySource::HostPath(const std::vector<std::string>& components) const {
  std::string path;
  if (Walk(components, path) == TFileKind::Missing) return std::nullopt;
  return path;
}

namespace {
enum class TKeyForm { kNoDrive, kPlain, kLongWay };

// The drive of a path and, for a plain one, its key written to out (room for the path's size) with its length.
TKeyForm PlainKey(std::string_view path, char& drive, char* out, size_t& length) {
  // Letters as the C locale has them, which the program never leaves.
  const char letter = UpperAscii(path.empty() ? '\0' : path[0]);
  if (path.size() < 2 || path[1] != ':' || letter < 'A' || letter > 'Z') return TKeyForm::kNoDrive;
  drive = letter;
  return NormalisePlainKey(path.data() + 2, path.size() - 2, out, length) ? TKeyForm::kPlain : TKeyForm::kLongWay;
}
}  // namespace

bool TFileSystem::NormaliseKey(std::string_view path, char& drive, std::string& key) {
  key.resize(path.size());
  size_t plain = 0;
  switch (PlainKey(path, drive, key.data(), plain)) {
    case TKeyForm::kNoDrive:
      return false;
    case TKeyForm::kPlain:
      key.resize(plain);
      return true;
    case TKeyForm::kLongWay:
      break;
  }
  // One pass: each component is written upper-cased as it is read, then cut back to what it keeps. The key
  // never outgrows the path: a backslash per component and at most its characters.
  char* const out = key.data();
  size_t w = 0;
  const char* const text = path.data();
  const size_t size = path.size();
  size_t i = 2;
  while (i <= size) {
    const size_t start = w;
    out[w++] = '\\';
    bool bad = false;
    size_t end = i;
    for (; end < size; ++end) {
      const TCharClass& c = kChars[static_cast<unsigned char>(text[end])];
      if (c.Separator) break;
      bad |= c.Bad;
      out[w++] = c.Upper;
    }
    // Trailing dots and spaces go, but "." and ".." stay what they are; those never hold a forbidden character.
    const char* part = text + i;
    const size_t n = KeptNameLength(std::string_view(part, end - i));
    w = start;
    if (n == 2 && part[0] == '.' && part[1] == '.') {
      while (w > 0 && out[w - 1] != '\\') --w;
      if (w > 0) --w;
    } else if (n > 0 && !(n == 1 && part[0] == '.')) {
      if (bad) {
        key.resize(start);
        return false;
      }
      w = start + 1 + n;
    }
    i = end + 1;
  }
  key.resize(w);
  return true;
}

std::optional<std::pair<char, std::vector<std::string>>> TFileSystem::Normalise(std::string_view path) {
  char drive = 0;
  std::string key;
  if (!NormaliseKey(path, drive, key)) return std::nullopt;
  std::vector<std::string> parts;
  for (size_t i = 0; i < key.size();) {
    const size_t end = std::min(key.find('\\', i + 1), key.size());
    parts.emplace_back(key.substr(i + 1, end - i - 1));
    i = end;
  }
  return std::make_pair(drive, std::move(parts));
}

bool TFolderRedirection::IsExempt(std::string_view key) const {
  const size_t at = From.size() + 1;
  if (key.size() <= at || !ExemptStart[static_cast<unsigned char>(key[at])]) return false;
  for (const auto& e : Exempt)
    if (AtOrBelow(key, e)) return true;
  return false;
}

std::optional<TFileKind> TFileSystem::KindOfKey(char drive, std::string_view key, uint64_t hash,
                                                bool memoryOnly) const {
  if (tRedirectionEnabled && FRedirection && drive == FRedirection->FromDrive && FRedirection->MayMove(key)) {
    const TFolderRedirection& r = *FRedirection;
    if (AtOrBelow(key, r.From)) {
      if (!r.IsExempt(key)) {
        std::string& moved = ThreadScratch<TMovedKey, std::string>();
        moved.assign(r.To).append(key.substr(r.From.size()));
        key = moved;
        hash = 0;
        drive = r.ToDrive;
      }
    } else if (!r.From.empty() && AtOrBelow(key, r.Sysnative)) {
      // Sysnative reaches the real system folder from a redirected process.
      std::string& moved = ThreadScratch<TMovedKey, std::string>();
      moved.assign(r.From).append(key.substr(r.Sysnative.size()));
      key = moved;
      hash = 0;
    }
  }
  const auto index = static_cast<unsigned char>(drive);
  if (const TMemoryFileSource* memory = FMemoryTable[index])
    return memory->LookupKey(key, hash ? hash : THash::Of(key));
  const IFileSource* source = FDriveTable[index];
  if (!source) return TFileKind::Missing;
  if (memoryOnly) return std::nullopt;
  return source->LookupKey(key);
}

namespace {
// The paths a thread normalised last, kept because the checks ask about the same paths several times in a row:
// a folder as a path and as the folder of its leading parts, and the same in the other program-files folder.
struct TNormalisedPath {
  std::string Path;
  bool Valid = false;
  char Drive = 0;
  std::string_view Key;  // in Room, or in LongWay
  uint64_t Hash = 0;
  // Only grown, so that a plain key is written with no resizing.
  std::string Room, LongWay;
};
constexpr size_t kKeptPaths = 8;  // a power of two
struct TKeptPaths {
  std::array<TNormalisedPath, kKeptPaths> Paths;
  // The signature of each kept path (0 while unused), apart so that one pass over them passes most by.
  std::array<uint64_t, kKeptPaths> Signatures{};
  size_t Next = 0;
};

// The length and the last eight bytes (or all of a shorter text); never 0.
uint64_t Signature(std::string_view path) {
  uint64_t tail = 0;
  if (path.size() >= 8) {
    std::memcpy(&tail, path.data() + path.size() - 8, 8);
  } else if (!path.empty()) {
    std::memcpy(&tail, path.data(), path.size());
  }
  return (tail ^ (static_cast<uint64_t>(path.size()) * 0x9E3779B97F4A7C15ull)) | 1;
}

const TNormalisedPath& Normalised(std::string_view path) {
  TKeptPaths& kept = ThreadScratch<TKeptPaths, TKeptPaths>();
  const uint64_t signature = Signature(path);
  for (size_t i = 0; i < kKeptPaths; ++i)
    if (kept.Signatures[i] == signature && std::string_view(kept.Paths[i].Path) == path) return kept.Paths[i];
  const size_t at = kept.Next;
  kept.Next = (kept.Next + 1) & (kKeptPaths - 1);
  TNormalisedPath& n = kept.Paths[at];
  n.Path.assign(path);
  kept.Signatures[at] = signature;
  if (n.Room.size() < path.size()) n.Room.resize(std::max(path.size(), 2 * n.Room.size()));
  size_t length = 0;
  switch (PlainKey(path, n.Drive, n.Room.data(), length)) {
    case TKeyForm::kNoDrive:
      n.Valid = false;
      n.Key = {};
      break;
    case TKeyForm::kPlain:
      n.Valid = true;
      n.Key = std::string_view(n.Room.data(), length);
      break;
    case TKeyForm::kLongWay:
      n.Valid = TFileSystem::NormaliseKey(path, n.Drive, n.LongWay);
      n.Key = n.LongWay;
      break;
  }
  n.Hash = THash::Of(n.Key);
  return n;
}
}  // namespace

bool TFileSystem::RedirectionMayApply(std::string_view path) const {
  if (!FRedirection) return false;
  const TNormalisedPath& n = Normalised(path);
  if (!n.Valid || n.Drive != FRedirection->FromDrive || !FRedirection->MayMove(n.Key)) return false;
  const TFolderRedirection& r = *FRedirection;
  return AtOrBelow(n.Key, r.From) || (!r.From.empty() && AtOrBelow(n.Key, r.Sysnative));
}

bool TFileSystem::RedirectionMayApplyUnder(std::string_view folder) const {
  if (!FRedirection) return false;
  const TNormalisedPath& f = Normalised(folder);
  if (!f.Valid || f.Drive != FRedirection->FromDrive || !FRedirection->MayMove(f.Key)) return false;
  // A moved path lies below the folder only when the folder lies below the moved one or holds it.
  const auto related = [&f](std::string_view moved) { return AtOrBelow(f.Key, moved) || AtOrBelow(moved, f.Key); };
  const TFolderRedirection& r = *FRedirection;
  return related(r.From) || (!r.From.empty() && related(r.Sysnative));
}

TFileKind TFileSystem::Kind(std::string_view path) const {
  const TNormalisedPath& n = Normalised(path);
  if (!n.Valid) return TFileKind::Missing;
  // Asking every source, an answer is always given.
  return *KindOfKey(n.Drive, n.Key, n.Hash, false);
}

bool TFileSystem::MovesAlike(char& drive, std::string_view key, std::string& folder) const {
  folder.assign(key);
  if (!tRedirectionEnabled || !FRedirection || drive != FRedirection->FromDrive || !FRedirection->MayMove(key))
    return true;
  const TFolderRedirection& r = *FRedirection;
  // A path below the folder is judged as the folder is unless one of the folders the redirection names, or
  // exempts, lies right in it.
  for (const auto& split : r.Split)
    if (split == key) return false;
  if (AtOrBelow(key, r.From)) {
    if (r.IsExempt(key)) return true;
    folder.assign(r.To).append(key.substr(r.From.size()));
    drive = r.ToDrive;
  } else if (!r.From.empty() && AtOrBelow(key, r.Sysnative)) {
    folder.assign(r.From).append(key.substr(r.Sysnative.size()));
  }
  return true;
}

std::optional<bool> TFileSystem::AnyLeadingPartExists(std::string_view folder, std::string_view name) const {
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) return std::nullopt;
  for (const char c : name)
    if (kChars[static_cast<unsigned char>(c)].Separator) return std::nullopt;
  const TNormalisedPath& f = Normalised(folder);
  // A folder that names no drive or holds a forbidden character spoils every path made from it.
  if (!f.Valid) return false;
  const std::string_view base = f.Key;
  const std::string_view parent = base.substr(0, base.empty() ? 0 : base.rfind('\\'));
  // Where the redirection moves all the children alike and the folder they end up in is held in memory, they
  // are looked for only when that folder exists and its name bits allow them; else each is asked as a path.
  char childDrive = f.Drive;
  const TMemoryFileSource* memory = nullptr;
  uint32_t names = 0;
  std::string& key = ThreadScratch<TPartKey, std::string>();
  if (MovesAlike(childDrive, base, key)) memory = FMemoryTable[static_cast<unsigned char>(childDrive)];
  if (memory) {
    // Unmoved, the folder's key is the one normalised, with its hash.
    const uint64_t hash = childDrive == f.Drive && std::string_view(key) == base ? f.Hash : THash::Of(key);
    if (memory->LookupKey(key, hash, &names) != TFileKind::Folder) names = 0;
  } else {
    childDrive = f.Drive;
    key.assign(base);
  }
  // Under a folder held in memory with nothing in it, or none there, only the folder itself and its parent
  // could be found, and only a name starting with a dot or a space makes them.
  const bool plainStart = !name.empty() && name[0] != '.' && name[0] != ' ';
  if (memory && names == 0 && plainStart) return false;
  // The child keys are written after the folder's, a character at a time, with the hash of the name; the hash
  // of a child's key is brought up to date only when a child is looked up.
  const size_t childBase = key.size() + 1;
  key.resize(childBase + name.size());
  key[childBase - 1] = '\\';
  char* const childName = key.data() + childBase;
  THash child;
  size_t hashed = 0;  // of the key, once a child is looked up
  const auto childKey = [&](size_t n) { return std::string_view(key.data(), childBase + n); };
  const auto childHash = [&](size_t n) {
    if (hashed == 0) {
      child.Add(childKey(0));
      hashed = childBase;
    }
    child.Add(childKey(n).substr(hashed));
    hashed = childBase + n;
    return child.Value();
  };
  uint64_t nameHash = TMemoryFileSource::kNameHashStart;
  size_t built = 0;
  // Each leading part is the last name of its path: the folder itself, its parent or a child, with the length
  // of the name left once trailing dots and spaces go. A part ending in another character is a child named by
  // all of it, and never the one before it again.
  enum { kSame, kParent, kChild } previous = kSame;
  size_t previousLength = std::string_view::npos;
  size_t firstBad = std::string_view::npos;
  for (size_t k = 1; k <= name.size(); ++k) {
    const char last = name[k - 1];
    if (firstBad == std::string_view::npos && kBadName[static_cast<unsigned char>(last)]) firstBad = k - 1;
    size_t n = k;
    auto shape = kChild;
    if (last == '.' || last == ' ') {
      n = KeptNameLength(name.substr(0, k));
      shape = (n == 2 && name[0] == '.' && name[1] == '.') ? kParent
              : (n == 0 || (n == 1 && name[0] == '.'))     ? kSame
                                                           : kChild;
      if (k > 1 && shape == previous && (shape != kChild || n == previousLength)) continue;  // the same path again
    }
    previous = shape;
    previousLength = n;
    if (shape == kChild && firstBad < n) continue;          // a forbidden character: no such path
    if (shape == kChild && memory && names == 0) continue;  // a missing folder, a file or an empty folder
    std::optional<TFileKind> kind = TFileKind::Missing;
    if (shape == kChild) {
      // A child's name only grows from one leading part to the next.
      for (; built < n; ++built) {
        const char c = UpperAscii(name[built]);
        childName[built] = c;
        nameHash = TMemoryFileSource::NameHashStep(nameHash, c);
      }
      if (memory) {
        const uint32_t bits = TMemoryFileSource::NameBits(nameHash);
        kind = (names & bits) == bits ? memory->LookupKey(childKey(n), childHash(n)) : TFileKind::Missing;
      } else {
        kind = KindOfKey(childDrive, childKey(n), childHash(n), true);
      }
    } else {
      kind = KindOfKey(f.Drive, shape == kSame ? base : parent, 0, true);
    }
    if (!kind) return std::nullopt;
    if (*kind != TFileKind::Missing) return true;
  }
  return false;
}

bool TFileSystem::FileExists(std::string_view path) const { return Kind(path) == TFileKind::File; }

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
  // separator, "." or ".." names no new file (those two never match a normalised last name).
  std::string_view leaf = path.substr(path.find_last_of("\\/:") + 1);
  leaf = leaf.substr(0, KeptNameLength(leaf));
  if (leaf.empty() || UpperCase(leaf) != parts.back()) return std::nullopt;
  parts.pop_back();
  if (host->Lookup(parts) != TFileKind::Folder) return std::nullopt;
  return *host->HostPath(parts) + "/" + std::string(leaf);
}

bool TFileSystem::DirectoryExists(std::string_view path) const { return Kind(path) == TFileKind::Folder; }

void TFileSystem::SetDrive(char drive, std::shared_ptr<IFileSource> source) {
  FDriveTable[static_cast<unsigned char>(drive)] = source.get();
  FMemoryTable[static_cast<unsigned char>(drive)] = dynamic_cast<const TMemoryFileSource*>(source.get());
  FDrives[drive] = std::move(source);
}

void TFileSystem::Mount(char drive, std::shared_ptr<IFileSource> source) { SetDrive(UpCase(drive), std::move(source)); }

void TFileSystem::MountHostDirectory(char drive, const std::string& directory) {
  struct stat st {};
  if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw EInputError(directory, 0, "not a directory");
  Mount(drive, std::make_shared<THostDirectorySource>(directory));
}

std::shared_ptr<TMemoryFileSource> TFileSystem::MemorySource(char drive) {
  const auto it = FDrives.find(UpCase(drive));
  auto mem = it == FDrives.end() ? nullptr : std::dynamic_pointer_cast<TMemoryFileSource>(it->second);
  if (!mem) {
    mem = std::make_shared<TMemoryFileSource>();
    SetDrive(UpCase(drive), mem);
  }
  return mem;
}

void TFileSystem::AddFile(std::string_view path) {
  char drive = 0;
  std::string key;
  if (NormaliseKey(path, drive, key)) MemorySource(drive)->AddFileKey(key);
}

void TFileSystem::AddFolder(std::string_view path) {
  char drive = 0;
  std::string key;
  if (NormaliseKey(path, drive, key)) MemorySource(drive)->AddFolderKey(key);
}

bool TFileSystem::IsDrivePath(std::string_view path) {
  char drive = 0;
  std::string key;
  return NormaliseKey(path, drive, key);
}

void TFileSystem::SetRedirection(std::string from, std::string to) {
  TFolderRedirection r;
  if (!NormaliseKey(from, r.FromDrive, r.From) || !NormaliseKey(to, r.ToDrive, r.To)) {
    FRedirection.reset();
    return;
  }
  r.Sysnative = r.From.substr(0, r.From.empty() ? 0 : r.From.rfind('\\')) + "\\SYSNATIVE";
  for (const char* e : kRedirectExempt) {
    r.Exempt.push_back(r.From + e);
    r.ExemptStart[static_cast<unsigned char>(e[1])] = true;
  }
  const auto addSplit = [&r](const std::string& named) { r.Split.push_back(named.substr(0, named.rfind('\\'))); };
  if (!r.From.empty()) {
    addSplit(r.From);
    addSplit(r.Sysnative);
  }
  for (const auto& e : r.Exempt) addSplit(e);
  if (!r.From.empty()) {
    size_t shared = 0;
    while (shared < 8 && shared < r.From.size() && shared < r.Sysnative.size() && r.From[shared] == r.Sysnative[shared])
      ++shared;
    for (size_t i = 0; i < shared; ++i) {
      r.Head |= static_cast<uint64_t>(static_cast<unsigned char>(r.From[i])) << (8 * i);
      r.HeadMask |= uint64_t{0xFF} << (8 * i);
    }
  }
  FRedirection = std::make_shared<const TFolderRedirection>(std::move(r));
}

bool TFileSystem::ThreadRedirectionEnabled() { return tRedirectionEnabled; }

void TFileSystem::SetThreadRedirectionEnabled(bool on) { tRedirectionEnabled = on; }

}  // namespace platform
