// When a path found in the registry counts as valid: the main check, rundll32 lines, full paths with the climb to
// the deepest existing folder, bare names on the search path, and the separator cut. Anything that cannot be
// judged counts as valid, because a path judged missing makes a host delete a live entry.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/KeyPaths.h"
#include "engine/RegistryScanner.h"
#include "platform/text/Ascii.h"
#include "platform/text/Chars16.h"
#include "platform/text/Text.h"
#include "platform/threads/ThreadScratch.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {

using std::string_view;

// A set of characters as a table, so that a scan for any of them reads each character once.
class TCharSet {
 public:
  constexpr explicit TCharSet(string_view chars) {
    for (const char c : chars) {
      FIn[static_cast<unsigned char>(c)] = true;
      FChars[FCount++] = c;
    }
  }
  bool Has(char c) const { return FIn[static_cast<unsigned char>(c)]; }
  size_t First(string_view s) const {
    size_t i = 0;
    // Blocks of sixteen are passed over while none of them is in the set; the first one found is looked for
    // a character at a time from the start of its block.
    for (; i + 16 <= s.size(); i += 16) {
      const platform::TChars16 v = platform::Load16(s.data() + i);
      platform::TChars16 in{};
      for (size_t c = 0; c < FCount; ++c) in |= v == static_cast<unsigned char>(FChars[c]);
      if (platform::Any16(in)) break;
    }
    for (; i < s.size(); ++i)
      if (Has(s[i])) return i;
    return string_view::npos;
  }
  size_t Last(string_view s) const {
    for (size_t i = s.size(); i > 0; --i)
      if (Has(s[i - 1])) return i - 1;
    return string_view::npos;
  }

 private:
  std::array<bool, 256> FIn{};
  std::array<char, 24> FChars{};
  size_t FCount = 0;
};

// Characters no file name holds; the path clean-up cuts at each, in this order.
constexpr TCharSet kForbiddenNameChars("\"/*?<>|");
// The same set as the extension clean-up applies it, with backslash and colon, in this order.
constexpr TCharSet kForbiddenExtensionChars("\"\\/*?<>|:");
// Where arguments or decorations start after a program name, in cutting order.
constexpr TCharSet kCommonSeparators("('-%,;^");
// A bare name holding any of these cannot be searched for.
constexpr TCharSet kBadBareNameChars(" \"%'(*,-/:;<>?\\^|");
// Where the extension the platform extracts may start or is cut off.
constexpr TCharSet kExtensionBounds(".\\:");

constexpr size_t npos = string_view::npos;

int32_t Length(string_view s) { return static_cast<int32_t>(s.size()); }

// The text steps work on views of the one lower-cased copy of the path; only the folder-and-name texts handed
// to the file tests are built, in one buffer per step.
string_view TrimView(string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Cuts the text before the first occurrence of each character, in the order given; each cut applies to what
// the previous one left, so the text ends before the first character of the set.
string_view CutBeforeEach(string_view text, const TCharSet& chars) { return text.substr(0, chars.First(text)); }

bool HoldsAnyOf(string_view text, const TCharSet& chars) { return chars.First(text) != npos; }

// The extension as the platform extracts it: from the last "." when no backslash or colon follows it; a lone
// trailing "." counts.
string_view ExtractFileExt(string_view path) {
  const size_t p = kExtensionBounds.Last(path);
  if (p == npos || path[p] != '.') return {};
  return path.substr(p);
}

bool HasFileExtension(string_view path) { return !ExtractFileExt(path).empty(); }

// Where c occurs the second time in text; npos when it occurs once or not at all.
size_t MoreThanOnce(string_view text, char c) {
  const size_t first = text.find(c);
  return first == npos ? npos : text.find(c, first + 1);
}

// Drops the first character when it is the quote.
string_view DropLeading(string_view text, char quote) {
  if (!text.empty() && text[0] == quote) text.remove_prefix(1);
  return text;
}

// Path clean-up: cut at the forbidden-name characters, trim, and drop a second colon with all after it.
string_view CleanUpPath(string_view path) {
  string_view s = TrimView(CutBeforeEach(path, kForbiddenNameChars));
  const size_t second = MoreThanOnce(s, ':');
  if (second != npos) s = TrimView(s.substr(0, second));
  return s;
}

// Icon-index drop: c:\x\app.exe\1 (or a trailing backslash) names c:\x\app.exe.
string_view DropIconIndex(string_view path) {
  const size_t p = path.rfind('\\');
  if (p == npos) return path;
  const string_view parent = path.substr(0, p);
  const string_view last = path.substr(p + 1);
  const bool index = last.empty() || (last.size() == 1 && last[0] >= '0' && last[0] <= '9');
  return HasFileExtension(parent) && index ? parent : path;
}

bool IsFixedDrive(const sysinfo::TSystemInfoEx& info, char letter) {
  const char root[] = {letter, ':', '\\'};
  for (const sysinfo::THardDiskRec& disk : info.HardDisks())
    if (disk.Drive == string_view(root, 3)) return true;
  return false;
}

// The character at 1-based position i, or '\0' outside the text.
char CharAt(string_view s, int i) { return i >= 1 && i <= Length(s) ? s[static_cast<size_t>(i) - 1] : '\0'; }

// The extension of a bare name, cut where arguments or decorations begin.
string_view BareExtension(string_view path) { return CutBeforeEach(ExtractFileExt(path), kForbiddenExtensionChars); }

// Drops what comes up to and including a leading double quote, then single quote, then at sign.
string_view DropBareNamePrefixes(string_view text) {
  for (const char c : {'"', '\'', '@'}) text = DropLeading(text, c);
  return text;
}

string_view CommonSeparatorCut(string_view text) { return TrimView(CutBeforeEach(text, kCommonSeparators)); }

// folder + name (+ tail) in the given buffer.
const std::string& Joined(std::string& buffer, string_view folder, string_view name, string_view tail = {}) {
  buffer.assign(folder).append(name).append(tail);
  return buffer;
}
}  // namespace

std::string TRegistryScan::RemoveCommonSeparator(const std::string& text) const {
  return std::string(CommonSeparatorCut(text));
}

namespace {
// Where the ":\\" drive prefixes of a text are, and whether one has "?" for its letter, found in one pass over
// its colons.
struct TDrivePrefixes {
  explicit TDrivePrefixes(string_view s) {
    for (size_t at = s.find(':'); at != npos; at = s.find(':', at + 1)) {
      if (at + 1 >= s.size() || s[at + 1] != '\\') continue;
      if (First == npos) First = at;
      Last = at;
      Unknown = Unknown || (at > 0 && s[at - 1] == '?');
    }
  }
  size_t First = npos, Last = npos;
  bool Unknown = false;
};

// Whether a lower-cased text holds "%", "\\\\" or "rundll32", found sixteen characters at a time; "ru" only
// marks where "rundll32" may begin, and the text is searched for it only then.
struct TTextMarks {
  explicit TTextMarks(const std::string& text) {
    using platform::Any16;
    using platform::Load16;
    using platform::TChars16;
    const char* const s = text.c_str();
    const size_t n = text.size();
    TChars16 percent{}, twoBackslashes{}, ru{};
    size_t i = 0;
    // Each block reads the character after it too: the terminating NUL at the end.
    for (; i + 16 <= n; i += 16) {
      const TChars16 v = Load16(s + i), next = Load16(s + i + 1);
      percent |= v == '%';
      twoBackslashes |= (v == '\\') & (next == '\\');
      ru |= (v == 'r') & (next == 'u');
    }
    bool maybeRundll32 = Any16(ru);
    Percent = Any16(percent);
    DoubleBackslash = Any16(twoBackslashes);
    for (; i < n; ++i) {
      Percent = Percent || s[i] == '%';
      DoubleBackslash = DoubleBackslash || (s[i] == '\\' && s[i + 1] == '\\');
      maybeRundll32 = maybeRundll32 || (s[i] == 'r' && s[i + 1] == 'u');
    }
    Rundll32 = maybeRundll32 && std::string_view(text).find("rundll32") != npos;
  }
  bool Percent = false, DoubleBackslash = false, Rundll32 = false;
};

// The lower-cased copy each check works on, one per check under way (a rundll32 line checks its arguments
// again), in a buffer of the thread's so that a check allocates nothing once they have grown.
class TLoweredCopy {
 public:
  explicit TLoweredCopy(std::string_view path) {
    FText->resize(path.size());
    platform::LowerAsciiInto(path, FText->data());
  }
  std::string& Text() { return *FText; }

 private:
  platform::TScratchText FText;
};
}  // namespace

bool TRegistryScan::IsValidPath(const std::string& path, bool bareName, TCheckMode mode) const {
  if (path.empty() || !FSystemInfo) return true;
  TLoweredCopy lowered(path);
  std::string& s = lowered.Text();
  TDrivePrefixes drives(s);
  if (mode == TCheckMode::Full) {
    TTextMarks marks(s);
    if (marks.Percent) {
      s = platform::LowerCase(GetExpandPath(s));
      drives = TDrivePrefixes(s);
      marks = TTextMarks(s);
    }
    if (drives.Unknown || marks.DoubleBackslash) return true;
    if (marks.Rundll32) return HandleRundll32(s, bareName);
    if (drives.First != drives.Last) return true;
  }
  const size_t p = drives.First;
  if (p == npos) return IsValidFile(s, bareName);
  // Removable, network and unknown drives are not judged, nor a ":\" with no letter before it.
  if (p == 0 || !IsFixedDrive(*FSystemInfo, platform::UpCase(s[p - 1]))) return true;
  if (FileDirectoryExists(s, false)) return true;
  const string_view cleaned = DropIconIndex(CleanUpPath(string_view(s).substr(p - 1)));
  // The same text again gets the same answer.
  if (cleaned != s && FileDirectoryExists(cleaned, false)) return true;
  return IsValidFile(cleaned);
}

bool TRegistryScan::HandleRundll32(string_view path, bool bareName) const {
  if (!FSystemInfo) return true;
  string_view s = DropLeading(DropLeading(path, '"'), '\'');
  if (!platform::HasPrefix(s, "rundll32")) return true;
  s.remove_prefix(platform::HasPrefix(s, "rundll32.exe") ? 12 : 8);
  s = DropLeading(DropLeading(s, '"'), '\'');
  const size_t at = s.find(',');
  const int comma = at == npos ? 0 : static_cast<int>(at) + 1;
  // Only "name.ext," is a library call; anything else, a line without a comma included, is not judged.
  if (comma == 0 || CharAt(s, comma - 4 < 1 ? 1 : comma - 4) != '.') return true;
  const string_view library = TrimView(s.substr(0, at));
  const bool found =
      library.find(":\\") == npos ? SearchSysPaths(library, FSystemInfo->Paths()) : FileDirectoryExists(library, true);
  if (!found) return false;
  return IsValidPath(std::string(TrimView(s.substr(at + 1))), bareName, TCheckMode::SkipPreparation);
}

bool TRegistryScan::IsValidFile(string_view path) const {
  if (!FSystemInfo) return true;
  const size_t p = path.rfind('\\');
  if (p == npos) return false;
  const string_view dir = path.substr(0, p + 1);
  // Climb to the deepest existing folder and judge the first missing part under it.
  if (!FileDirectoryExistsWow64(dir, false)) return IsValidFile(dir.substr(0, p));
  const string_view name = TrimView(path.substr(p + 1));
  // Each text tested is built in a buffer lent until the test's expression ends, and only when it is asked.
  const size_t open = name.find('(');
  if (open != npos && name.find(')') != npos && CharCount('(', name) == 1 &&
      FileDirectoryExistsWow64(Joined(*platform::TScratchText(), dir, TrimView(name.substr(0, open))), false))
    return true;
  // A program followed by arguments: some prefix of the name exists.
  if (AnyLeadingPartExistsWow64(dir, name)) return true;
  if (MoreThanOnce(name, '.') != npos || HasFileExtension(name)) return false;
  return FileDirectoryExistsWow64(Joined(*platform::TScratchText(), dir, CommonSeparatorCut(name), ".exe"), true);
}

bool TRegistryScan::IsValidFile(string_view path, bool bareName) const {
  if (bareName || !FSystemInfo) return true;
  if (MoreThanOnce(path, '.') != npos || !HasFileExtension(path)) return true;
  const string_view ext = CommonSeparatorCut(BareExtension(path));
  if (Length(ext) != 4) return true;
  // The text up to the first occurrence of the extension, and the extension.
  const string_view name = DropBareNamePrefixes(path.substr(0, path.find(ext) + ext.size()));
  if (Length(name) < 5 || HoldsAnyOf(name, kBadBareNameChars)) return true;
  return SearchSysPaths(name, FSystemInfo->Paths());
}

bool TRegistryScan::SearchSysPaths(string_view name, const platform::TStringList& folders) const {
  // The search path names some folders twice, with and without the backslash; a folder written the same way
  // as one already asked gets the same answer and is passed over.
  const auto bare = [](std::string_view f) { return f.empty() || f.back() != '\\' ? f : f.substr(0, f.size() - 1); };
  const auto sameAs = [&bare](const std::string& a, const std::string& b) { return bare(a) == bare(b); };
  const platform::TScratchText candidate;
  for (auto folder = folders.begin(); folder != folders.end(); ++folder) {
    if (std::any_of(folders.begin(), folder, [&](const std::string& earlier) { return sameAs(earlier, *folder); }))
      continue;
    candidate->assign(*folder);
    if (candidate->empty() || candidate->back() != '\\') *candidate += '\\';
    if (FileDirectoryExistsWow64(candidate->append(name), true)) return true;
  }
  return false;
}

}  // namespace engine
