// The key-based path lookups against the straightforward one they replaced (a vector of upper-cased components
// per path, joined again for the lookup): the same answers for many awkward paths and redirections.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/containers/Hash.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Text.h"

using namespace platform;

namespace {

using TComponents = std::vector<std::string>;
using TNormalised = std::optional<std::pair<char, TComponents>>;

// The reference: each step written out on component vectors.
TNormalised ReferenceNormalise(std::string_view path) {
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return std::nullopt;
  const char drive = UpCase(path[0]);
  TComponents parts;
  size_t i = 2;
  while (i <= path.size()) {
    size_t end = path.find_first_of("\\/", i);
    if (end == std::string_view::npos) end = path.size();
    std::string part(path.substr(i, end - i));
    while (!part.empty() && (part.back() == '.' || part.back() == ' ') && part != "." && part != "..") part.pop_back();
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

std::string Join(const TComponents& c) {
  std::string r;
  for (const auto& s : c) r += "\\" + s;
  return r;
}

bool StartsWith(const TComponents& c, const TComponents& prefix) {
  if (c.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (c[i] != prefix[i]) return false;
  return true;
}

class TReference {
 public:
  void Add(std::string_view path, bool folder) {
    auto n = ReferenceNormalise(path);
    if (!n) return;
    auto& entries = FDrives[n->first];
    TComponents& c = n->second;
    const size_t folders = folder ? c.size() : (c.empty() ? 0 : c.size() - 1);
    TComponents prefix;
    for (size_t i = 0; i < folders; ++i) {
      prefix.push_back(c[i]);
      entries[Join(prefix)] = true;
    }
    if (!folder && !c.empty()) entries.emplace(Join(c), false);
  }
  void SetRedirection(std::string_view from, std::string_view to) {
    FFrom = ReferenceNormalise(from);
    FTo = ReferenceNormalise(to);
  }
  TFileKind Kind(std::string_view path, bool redirection) const {
    auto norm = ReferenceNormalise(path);
    if (!norm) return TFileKind::Missing;
    auto& [drive, parts] = *norm;
    if (redirection && FFrom && FTo && drive == FFrom->first) {
      const TComponents& from = FFrom->second;
      TComponents sysnative(from.begin(), from.end() - (from.empty() ? 0 : 1));
      sysnative.push_back("SYSNATIVE");
      if (StartsWith(parts, from)) {
        bool exempt = false;
        for (const TComponents& e :
             std::vector<TComponents>{{"CATROOT"}, {"CATROOT2"}, {"DRIVERS", "ETC"}, {"LOGFILES"}, {"SPOOL"}}) {
          TComponents full = from;
          full.insert(full.end(), e.begin(), e.end());
          exempt = exempt || StartsWith(parts, full);
        }
        if (!exempt) {
          TComponents moved = FTo->second;
          moved.insert(moved.end(), parts.begin() + static_cast<std::ptrdiff_t>(from.size()), parts.end());
          parts = std::move(moved);
          drive = FTo->first;
        }
      } else if (!from.empty() && StartsWith(parts, sysnative)) {
        TComponents real = from;
        real.insert(real.end(), parts.begin() + static_cast<std::ptrdiff_t>(sysnative.size()), parts.end());
        parts = std::move(real);
      }
    }
    const auto d = FDrives.find(drive);
    if (d == FDrives.end()) return TFileKind::Missing;
    if (parts.empty()) return TFileKind::Folder;
    const auto it = d->second.find(Join(parts));
    return it == d->second.end() ? TFileKind::Missing : (it->second ? TFileKind::Folder : TFileKind::File);
  }

 private:
  std::map<char, std::map<std::string, bool>> FDrives;
  TNormalised FFrom, FTo;
};

constexpr const char* kNames[] = {"Windows",   "system32", "SysWOW64", "Sysnative", "drivers", "etc",  "CatRoot",
                                  "catroot2",  "spool",    "LogFiles", "App",       "a.",      "a. .", "x ",
                                  ".",         "..",       "...",      ". .",       " .",      "",     "notepad.exe",
                                  "Tool.EXE.", "not?pad",  "b<c",      "q\"",       "z"};
constexpr const char* kSeparators[] = {"\\", "/", "\\\\"};
constexpr const char* kDrives[] = {"C:", "c:", "D:", "e:", "1:", "C", ""};

std::string RandomPath(std::mt19937& rng) {
  std::string p = kDrives[rng() % std::size(kDrives)];
  const int n = static_cast<int>(rng() % 6);
  for (int i = 0; i < n; ++i) {
    if (i > 0 || rng() % 4 != 0) p += kSeparators[rng() % std::size(kSeparators)];
    p += kNames[rng() % std::size(kNames)];
  }
  if (rng() % 5 == 0) p += kSeparators[rng() % std::size(kSeparators)];
  return p;
}

// 400 random paths, a third of them folders, added to both the file system and the reference.
void AddRandomTree(std::mt19937& rng, TFileSystem& fs, TReference& ref) {
  for (int i = 0; i < 400; ++i) {
    const std::string path = RandomPath(rng);
    const bool folder = rng() % 3 == 0;
    folder ? fs.AddFolder(path) : fs.AddFile(path);
    ref.Add(path, folder);
  }
}

}  // namespace

TEST(FileSystemEquivalence, NormaliseGivesTheReferenceComponents) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const std::string path = RandomPath(rng);
    EXPECT_EQ(TFileSystem::Normalise(path), ReferenceNormalise(path)) << path;
  }
}

TEST(FileSystemEquivalence, KeyHashIsTheSameHoweverTheTextIsHandedIn) {
  // Keys are hashed whole when stored and piece by piece when the leading parts are looked up.
  const std::string text = "\\PROGRAM FILES\\CONTOSO APP\\BIN\\X64\\MOD12345.EXE";
  for (size_t length = 0; length <= text.size(); ++length) {
    const std::string_view key = std::string_view(text).substr(0, length);
    THash byChar;
    for (const char c : key) byChar.Add(c);
    EXPECT_EQ(THash::Of(key), byChar.Value()) << key;
    for (size_t cut = 0; cut <= length; ++cut)
      for (size_t cut2 = cut; cut2 <= length; cut2 += 3) {
        THash pieces;
        pieces.Add(key.substr(0, cut));
        pieces.Add(key.substr(cut, cut2 - cut));
        pieces.Add(key.substr(cut2));
        ASSERT_EQ(pieces.Value(), byChar.Value()) << key << " cut at " << cut << " and " << cut2;
      }
  }
}

TEST(FileSystemEquivalence, LongPathsWithOneOddCharacterAnywhereGiveTheReferenceComponents) {
  // Long plain paths are upper-cased sixteen characters at a time; one character that needs the long way
  // (a separator doubled or turned, a name ending in a dot or a space, a forbidden character, and "=", which
  // is allowed but taken the long way) is put at every place, so that it falls at each place of a block and
  // on the overlap of the last two blocks.
  const std::string bases[] = {"C:\\Program Files\\Contoso App\\bin\\x64\\mod12345.exe",
                               "d:Windows\\System32\\drivers\\etc\\hosts\\",
                               "c:\\abcdefghijklmnopqrstuvwxyz\\ABCDEFGHIJKLMNOPQRSTUVWXYZ\\0123456789\\"
                               "\xC4\xD6\xFC\x7F~@[`{"};
  const char* const odd[] = {"\\", "/", ".\\", " \\", "\\\\", "<", ">",      "\"",
                             "|",  "?", "*",   "=",   ".",    " ", "\\..\\", "\\.\\"};
  for (const std::string& base : bases) {
    // Every length, each cut short and with the odd part put in and at the end.
    for (size_t length = 2; length <= base.size(); ++length) {
      const std::string path = base.substr(0, length);
      EXPECT_EQ(TFileSystem::Normalise(path), ReferenceNormalise(path)) << path;
      for (const char* o : odd)
        for (size_t at = 2; at <= length; ++at) {
          const std::string changed = path.substr(0, at) + o + path.substr(at);
          EXPECT_EQ(TFileSystem::Normalise(changed), ReferenceNormalise(changed)) << changed;
        }
    }
  }
}

TEST(FileSystemEquivalence, LookupsGiveTheReferenceAnswersUnderEachRedirection) {
  const std::pair<const char*, const char*> redirections[] = {
      {"C:\\Windows\\System32", "C:\\Windows\\SysWOW64"},      {"C:\\System32", "D:\\Wow\\32"}, {"C:\\", "D:\\Other"},
      {"c:\\windows\\.\\system32\\", "c:\\windows\\syswow64"}, {"relative", "C:\\x"},
  };
  for (const auto& [from, to] : redirections) {
    std::mt19937 rng(11);
    TFileSystem fs;
    TReference ref;
    AddRandomTree(rng, fs, ref);
    fs.SetRedirection(from, to);
    ref.SetRedirection(from, to);
    std::map<TFileKind, int> seen;
    for (int i = 0; i < 20000; ++i) {
      const std::string path = RandomPath(rng);
      for (const bool on : {true, false}) {
        TFileSystem::SetThreadRedirectionEnabled(on);
        const TFileKind kind = ref.Kind(path, on);
        ++seen[kind];
        EXPECT_EQ(fs.FileExists(path), kind == TFileKind::File) << path << " from " << from << (on ? "" : " (off)");
        EXPECT_EQ(fs.DirectoryExists(path), kind == TFileKind::Folder)
            << path << " from " << from << (on ? "" : " (off)");
      }
    }
    TFileSystem::SetThreadRedirectionEnabled(true);
    // The paths reach files and folders as well as missing entries.
    EXPECT_GT(seen[TFileKind::File], 200) << from;
    EXPECT_GT(seen[TFileKind::Folder], 200) << from;
  }
}

TEST(FileSystemEquivalence, PathsAskedAgainInAnyOrderGiveTheReferenceAnswers) {
  // The lookups keep the last paths they normalised; paths drawn from a small pool come back while kept and
  // after they were dropped, between paths of the same length and with the same beginning.
  std::mt19937 rng(23);
  TFileSystem fs;
  TReference ref;
  AddRandomTree(rng, fs, ref);
  fs.SetRedirection("C:\\Windows\\System32", "C:\\Windows\\SysWOW64");
  ref.SetRedirection("C:\\Windows\\System32", "C:\\Windows\\SysWOW64");
  for (const size_t poolSize : {3u, 9u, 20u}) {
    std::vector<std::string> pool;
    while (pool.size() < poolSize) {
      std::string path = RandomPath(rng);
      if (ref.Kind(path, true) != TFileKind::Missing || rng() % 2) pool.push_back(std::move(path));
    }
    std::map<TFileKind, int> seen;
    for (int i = 0; i < 5000; ++i) {
      const std::string& path = pool[rng() % pool.size()];
      const TFileKind kind = ref.Kind(path, true);
      ++seen[kind];
      EXPECT_EQ(fs.FileExists(path), kind == TFileKind::File) << path;
      EXPECT_EQ(fs.DirectoryExists(path), kind == TFileKind::Folder) << path;
    }
    EXPECT_GT(seen[TFileKind::File] + seen[TFileKind::Folder], 500) << poolSize;
  }
}

namespace {

// A name that may start with the name of an entry, so that some of its leading parts exist.
std::string RandomName(std::mt19937& rng) {
  std::string name = kNames[rng() % std::size(kNames)];
  if (rng() % 2) name += kNames[rng() % std::size(kNames)];
  if (rng() % 3 == 0) name += " -s";
  return name;
}

}  // namespace

TEST(FileSystemEquivalence, LeadingPartsGiveTheAnswerOfEachPathInTurn) {
  // The one-pass test skips the names a folder's name bits rule out, and every name under a missing folder or
  // a file; the redirections make folders whose children move alike, and folders holding an exempt one.
  const std::pair<const char*, const char*> redirections[] = {
      {"C:\\Windows\\System32", "C:\\Windows\\SysWOW64"},
      {"C:\\Windows\\System32\\drivers", "D:\\Wow"},
      {"C:\\", "D:\\Other"},
      {"", ""},
  };
  for (const auto& [from, to] : redirections) {
    std::mt19937 rng(23);
    TFileSystem fs;
    for (int i = 0; i < 600; ++i) {
      const std::string path = RandomPath(rng);
      rng() % 3 == 0 ? fs.AddFolder(path) : fs.AddFile(path);
    }
    // Folders with many names in them, so that their name bits are all set.
    for (int i = 0; i < 200; ++i) fs.AddFile("C:\\Windows\\System32\\f" + std::to_string(i) + ".dll");
    fs.SetRedirection(from, to);
    int found[2] = {};
    for (int i = 0; i < 6000; ++i) {
      std::string folder = RandomPath(rng);
      folder += kSeparators[rng() % 2];
      const std::string name = RandomName(rng);
      for (const bool on : {true, false}) {
        TFileSystem::SetThreadRedirectionEnabled(on);
        bool expected = false;
        for (size_t k = 1; k <= name.size() && !expected; ++k) expected = fs.Exists(folder + name.substr(0, k));
        const std::optional<bool> onePass = fs.AnyLeadingPartExists(folder, name);
        ASSERT_TRUE(onePass.has_value()) << folder << " + " << name;
        EXPECT_EQ(*onePass, expected) << folder << " + " << name << " from " << from << (on ? "" : " (off)");
        ++found[expected];
      }
    }
    TFileSystem::SetThreadRedirectionEnabled(true);
    EXPECT_GT(found[true], 500) << from;
    EXPECT_GT(found[false], 500) << from;
  }
}
