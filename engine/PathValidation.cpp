// When a path found in the registry counts as valid: the main check, rundll32 lines, full paths with the climb to
// the deepest existing folder, bare names on the search path, and the separator cut. Anything that cannot be
// judged counts as valid, because a path judged missing makes a host delete a live entry.
#include "engine/RegistryScanner.h"

#include <string_view>

#include "engine/KeyPaths.h"
#include "platform/text/Text.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
using platform::Copy;
using platform::Pos;
using platform::Trim;

// Characters no file name holds; the path clean-up cuts at each, in this order.
constexpr std::string_view kForbiddenNameChars = "\"/*?<>|";
// The same set as the extension clean-up applies it, with backslash and colon, in this order.
constexpr std::string_view kForbiddenExtensionChars = "\"\\/*?<>|:";
// Where arguments or decorations start after a program name, in cutting order.
constexpr std::string_view kCommonSeparators = "('-%,;^";
// A bare name holding any of these cannot be searched for.
constexpr std::string_view kBadBareNameChars = " \"%'(*,-/:;<>?\\^|";

int32_t Length(std::string_view s) { return static_cast<int32_t>(s.size()); }

// Cuts the text before the first occurrence of each character, in the order given; each cut applies to what
// the previous one left.
std::string CutBeforeEach(std::string text, std::string_view chars) {
  for (const char c : chars) {
    const int p = Pos(std::string_view(&c, 1), text);
    if (p > 0) text = Copy(text, 1, p - 1);
  }
  return text;
}

bool HoldsAnyOf(std::string_view text, std::string_view chars) {
  return text.find_first_of(chars) != std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The extension as the platform extracts it: from the last "." when no backslash or colon follows it; a lone
// trailing "." counts.
std::string ExtractFileExt(std::string_view path) {
  const size_t p = path.find_last_of(".\\:");
  if (p == std::string_view::npos || path[p] != '.') return {};
  return std::string(path.substr(p));
}

bool HasFileExtension(std::string_view path) { return !ExtractFileExt(path).empty(); }

// Drops the first character when it is the quote.
std::string DropLeading(std::string text, char quote) {
  if (!text.empty() && text[0] == quote) text.erase(0, 1);
  return text;
}

// Path clean-up: cut at the forbidden-name characters, trim, and drop a second colon with all after it.
std::string CleanUpPath(const std::string& path) {
  std::string s = Trim(CutBeforeEach(path, kForbiddenNameChars));
  if (CharCount(':', s) > 1) {
    const int first = Pos(":", s);
    const int second = Pos(":", s, first + 1);
    s = Trim(Copy(s, 1, second - 1));
  }
  return s;
}

// Icon-index drop: c:\x\app.exe\1 (or a trailing backslash) names c:\x\app.exe.
std::string DropIconIndex(const std::string& path) {
  if (RightPosEx("\\", path) == 0) return path;
  const std::string parent = GetLeftR("\\", path);
  const std::string last = GetRightR("\\", path);
  const bool index = last.empty() || (last.size() == 1 && last[0] >= '0' && last[0] <= '9');
  return HasFileExtension(parent) && index ? parent : path;
}

bool IsFixedDrive(const sysinfo::TSystemInfoEx& info, const std::string& drive) {
  for (const sysinfo::THardDiskRec& disk : info.HardDisks())
    if (disk.Drive == drive) return true;
  return false;
}

// The character at 1-based position i, or '\0' outside the text.
char CharAt(std::string_view s, int i) { return i >= 1 && i <= Length(s) ? s[static_cast<size_t>(i) - 1] : '\0'; }

// The extension of a bare name, cut where arguments or decorations begin.
std::string BareExtension(const std::string& path) {
  return CutBeforeEach(ExtractFileExt(path), kForbiddenExtensionChars);
}

// Drops what comes up to and including a leading double quote, then single quote, then at sign.
std::string DropBareNamePrefixes(std::string text) {
  for (const char c : {'"', '\'', '@'}) text = DropLeading(text, c);
  return text;
}
}  // namespace

std::string TRegistryScan::RemoveCommonSeparator(const std::string& text) const {
  return Trim(CutBeforeEach(text, kCommonSeparators));
}

bool TRegistryScan::IsValidPath(const std::string& path, bool bareName, int32_t mode) const {
  if (path.empty() || !FSystemInfo) return true;
  std::string s = platform::LowerCase(path);
  if (mode == 0) {
    if (Pos("%", s) > 0) s = platform::LowerCase(GetExpandPath(s));
    if (Pos("?:\\", s) > 0 || Pos("\\\\", s) > 0) return true;
    if (Pos("rundll32", s) > 0) return HandleRundll32(s, bareName);
    if (Pos(":\\", s) != RightPosEx(":\\", s)) return true;
  }
  const int p = Pos(":\\", s);
  if (p == 0) return IsValidFile(s, bareName);
  // Removable, network and unknown drives are not judged, nor a ":\" with no letter before it.
  if (p == 1 || !IsFixedDrive(*FSystemInfo, std::string(1, platform::UpCase(s[p - 2])) + ":\\")) return true;
  if (FileDirectoryExists(s, false)) return true;
  s = DropIconIndex(CleanUpPath(Copy(s, p - 1, Length(s))));
  if (FileDirectoryExists(s, false)) return true;
  return IsValidFile(s);
}

bool TRegistryScan::HandleRundll32(const std::string& path, bool bareName) const {
  if (!FSystemInfo) return true;
  std::string s = DropLeading(DropLeading(path, '"'), '\'');
  if (!StartsWith(s, "rundll32")) return true;
  s.erase(0, StartsWith(s, "rundll32.exe") ? 12 : 8);
  s = DropLeading(DropLeading(s, '"'), '\'');
  const int comma = Pos(",", s);
  // Only "name.ext," is a library call; anything else, a line without a comma included, is not judged.
  if (comma == 0 || CharAt(s, comma - 4 < 1 ? 1 : comma - 4) != '.') return true;
  const std::string library = Trim(Copy(s, 1, comma - 1));
  const std::string arguments = Trim(Copy(s, comma + 1, Length(s)));
  const bool found = Pos(":\\", library) == 0 ? SearchSysPaths(library, FSystemInfo->Paths())
                                             : FileDirectoryExists(library, true);
  if (!found) return false;
  return IsValidPath(arguments, bareName, 1);
}

bool TRegistryScan::IsValidFile(const std::string& path) const {
  if (!FSystemInfo) return true;
  const int p = RightPosEx("\\", path);
  if (p == 0) return false;
  const std::string dir = Copy(path, 1, p);
  // Climb to the deepest existing folder and judge the first missing part under it.
  if (!FileDirectoryExistsWow64(dir, false)) return IsValidFile(Copy(dir, 1, p - 1));
  const std::string name = Trim(Copy(path, p + 1, Length(path)));
  const int open = Pos("(", name);
  if (open > 0 && Pos(")", name) > 0 && CharCount('(', name) == 1 &&
      FileDirectoryExistsWow64(dir + Trim(Copy(name, 1, open - 1)), false))
    return true;
  // A program followed by arguments: some prefix of the name exists.
  if (AnyLeadingPartExistsWow64(dir, name)) return true;
  if (CharCount('.', name) > 1 || HasFileExtension(name)) return false;
  return FileDirectoryExistsWow64(dir + RemoveCommonSeparator(name) + ".exe", true);
}

bool TRegistryScan::IsValidFile(const std::string& path, bool bareName) const {
  if (bareName || !FSystemInfo) return true;
  if (CharCount('.', path) > 1 || !HasFileExtension(path)) return true;
  const std::string ext = RemoveCommonSeparator(BareExtension(path));
  if (Length(ext) != 4) return true;
  const std::string name = DropBareNamePrefixes(Copy(path, 1, Pos(ext, path) - 1) + ext);
  if (Length(name) < 5 || HoldsAnyOf(name, kBadBareNameChars)) return true;
  return SearchSysPaths(name, FSystemInfo->Paths());
}

bool TRegistryScan::SearchSysPaths(const std::string& name, const platform::TStringList& folders) const {
  for (const std::string& folder : folders)
    if (FileDirectoryExistsWow64(platform::IncludeTrailingBackslash(folder) + name, true)) return true;
  return false;
}

}  // namespace engine
