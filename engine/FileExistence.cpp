// File and folder existence as the path checks see it: plain, and on 64-bit systems also with redirection off
// and in the other program-files folder.
#include "engine/RegistryScanner.h"

#include <exception>
#include <optional>
#include <string_view>

#include "engine/KeyPaths.h"
#include "platform/Machine.h"
#include "platform/text/Text.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
// Switches redirection off for one test and back on however the test ends.
class TRedirectionOff {
 public:
  TRedirectionOff() { Wow64(false); }
  ~TRedirectionOff() { Wow64(true); }
  TRedirectionOff(const TRedirectionOff&) = delete;
  TRedirectionOff& operator=(const TRedirectionOff&) = delete;
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the lower-cased sub occurs in s, as Pos(LowerCase(sub), s) > 0 tells, without making the copy.
bool HoldsLowered(std::string_view s, std::string_view sub) {
  if (sub.empty() || sub.size() > s.size()) return false;
  for (size_t i = 0; i + sub.size() <= s.size(); ++i) {
    size_t j = 0;
    while (j < sub.size() && s[i + j] == LowerAscii(sub[j])) ++j;
    if (j == sub.size()) return true;
  }
  return false;
}

// StringReplaceAll(s, LowerCase(from), LowerCase(to)) without the two lower-cased copies.
std::string ReplaceLowered(std::string_view s, std::string_view from, std::string_view to) {
  std::string r;
  if (from.empty()) return std::string(s);
  r.reserve(s.size() + to.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t j = 0;
    if (i + from.size() <= s.size())
      while (j < from.size() && s[i + j] == LowerAscii(from[j])) ++j;
    if (j == from.size()) {
      for (const char c : to) r += LowerAscii(c);
      i += from.size();
    } else {
      r += s[i++];
    }
  }
  return r;
}

// Whether the lower-cased sub, found or not in folder + some name without backslashes, is found or not in the
// folder alone, whatever the name: it holds a backslash, and no occurrence can start in the folder and end in
// the name (the end of the folder begins it and the rest holds no backslash).
bool FoundIndependentOfName(std::string_view folder, std::string_view sub) {
  if (sub.empty()) return true;
  if (sub.find('\\') == std::string_view::npos) return false;
  for (size_t start = folder.size() > sub.size() ? folder.size() - sub.size() + 1 : 0; start < folder.size(); ++start) {
    size_t j = 0;
    while (start + j < folder.size() && folder[start + j] == LowerAscii(sub[j])) ++j;
    if (start + j == folder.size() && sub.find('\\', j) == std::string_view::npos) return false;
  }
  return true;
}

// Whether turning redirection off can change a test of path; when that cannot be told, it may.
bool RedirectionMayApply(std::string_view path) {
  try {
    return platform::CurrentMachine().Files.RedirectionMayApply(path);
  } catch (const std::exception&) {
    return true;
  }
}
}  // namespace

bool TRegistryScan::FileDirectoryExists(std::string_view path, bool filesOnly) const {
  // A file test that fails counts as absence.
  try {
    const platform::TFileSystem& files = platform::CurrentMachine().Files;
    return filesOnly ? files.FileExists(path) : files.Exists(path);
  } catch (const std::exception&) {
    return false;
  }
}

bool TRegistryScan::FileDirectoryExistsWow64(std::string_view path, bool filesOnly) const {
  if (FileDirectoryExists(path, filesOnly)) return true;
  if (!FSystemInfo || !FSystemInfo->IsWin64()) return false;
  // Only a path the redirection moves can be found with it off and not with it on.
  if (RedirectionMayApply(path)) {
    const TRedirectionOff off;
    if (FileDirectoryExists(path, filesOnly)) return true;
  }
  const std::string& pf = FSystemInfo->ProgramFiles();
  const std::string& pf64 = FSystemInfo->ProgramFiles64();
  if (HoldsLowered(path, pf)) return FileDirectoryExists(ReplaceLowered(path, pf, pf64), filesOnly);
  if (HoldsLowered(path, pf64)) return FileDirectoryExists(ReplaceLowered(path, pf64, pf), filesOnly);
  return false;
}

bool TRegistryScan::AnyLeadingPartExistsWow64(std::string_view folder, std::string_view name) const {
  const auto eachInTurn = [&] {
    std::string part(folder);
    for (size_t k = 0; k < name.size(); ++k)
      if (FileDirectoryExistsWow64(part += name[k], false)) return true;
    return false;
  };
  // The memory tree answers for all leading parts at once; whatever it cannot answer is asked part by part.
  const platform::TFileSystem& files = platform::CurrentMachine().Files;
  const std::optional<bool> plain = files.AnyLeadingPartExists(folder, name);
  if (!plain) return eachInTurn();
  if (*plain) return true;
  if (!FSystemInfo || !FSystemInfo->IsWin64()) return false;
  const std::string& pf = FSystemInfo->ProgramFiles();
  const std::string& pf64 = FSystemInfo->ProgramFiles64();
  if (name.find('\\') != std::string_view::npos || !FoundIndependentOfName(folder, pf) ||
      !FoundIndependentOfName(folder, pf64))
    return eachInTurn();
  // With redirection off the answer can only differ where the redirection moves a path made from the folder.
  if (files.RedirectionMayApplyUnder(folder)) {
    std::optional<bool> off;
    {
      const TRedirectionOff switched;
      off = files.AnyLeadingPartExists(folder, name);
    }
    if (!off) return eachInTurn();
    if (*off) return true;
  }
  std::string other;
  if (HoldsLowered(folder, pf))
    other = ReplaceLowered(folder, pf, pf64);
  else if (HoldsLowered(folder, pf64))
    other = ReplaceLowered(folder, pf64, pf);
  else
    return false;
  const std::optional<bool> swapped = files.AnyLeadingPartExists(other, name);
  if (!swapped) return eachInTurn();
  return *swapped;
}

}  // namespace engine
