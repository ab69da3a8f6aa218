// File and folder existence as the path checks see it: plain, and on 64-bit systems also with redirection off
// and in the other program-files folder.
#include <exception>
#include <optional>
#include <string_view>

#include "engine/KeyPaths.h"
#include "engine/RegistryScanner.h"
#include "platform/Machine.h"
#include "platform/files/FileQuestions.h"
#include "platform/text/Ascii.h"
#include "platform/text/Text.h"
#include "platform/threads/ThreadScratch.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
// What the checks ask of the current machine's files.
const platform::IFileQuestions& Files() { return platform::CurrentMachine().Files; }

// Switches redirection off for one test and back on however the test ends.
class TRedirectionOff {
 public:
  TRedirectionOff() { Wow64(false); }
  ~TRedirectionOff() { Wow64(true); }
  TRedirectionOff(const TRedirectionOff&) = delete;
  TRedirectionOff& operator=(const TRedirectionOff&) = delete;
};

// The two program-files folders lower-cased, as the swap matches them; made again only when they change.
struct TSwapFolders {
  std::string Folder, Folder64, Lower, Lower64;
};

const TSwapFolders& SwapFolders(const std::string& folder, const std::string& folder64) {
  TSwapFolders& t = platform::ThreadScratch<TSwapFolders, TSwapFolders>();
  if (t.Folder != folder || t.Folder64 != folder64) {
    t.Folder = folder;
    t.Folder64 = folder64;
    t.Lower.resize(folder.size());
    platform::LowerAsciiInto(folder, t.Lower.data());
    t.Lower64.resize(folder64.size());
    platform::LowerAsciiInto(folder64, t.Lower64.data());
  }
  return t;
}

// Whether the (lower-cased) sub occurs in s.
bool Holds(std::string_view s, std::string_view sub) { return !sub.empty() && s.find(sub) != std::string_view::npos; }

// s with every occurrence of from, left to right, replaced by to, written into out.
const std::string& ReplaceInto(std::string& out, std::string_view s, std::string_view from, std::string_view to) {
  out.clear();
  size_t i = 0;
  for (size_t at = s.find(from); !from.empty() && at != std::string_view::npos; at = s.find(from, i)) {
    out.append(s.substr(i, at - i)).append(to);
    i = at + from.size();
  }
  return out.append(s.substr(i));
}

// Whether the (lower-cased) sub, found or not in folder + some name without backslashes, is found or not in the
// folder alone, whatever the name: it holds a backslash, and no occurrence can start in the folder and end in
// the name (the end of the folder begins it and the rest holds no backslash).
bool FoundIndependentOfName(std::string_view folder, std::string_view sub) {
  if (sub.empty()) return true;
  if (sub.find('\\') == std::string_view::npos) return false;
  // An occurrence ending in the name would end in a backslash there.
  if (sub.back() == '\\') return true;
  // An occurrence that starts early enough ends within the folder.
  for (size_t start = folder.size() >= sub.size() ? folder.size() - sub.size() + 1 : 0; start < folder.size();
       ++start) {
    size_t j = 0;
    while (start + j < folder.size() && folder[start + j] == sub[j]) ++j;
    if (start + j == folder.size() && sub.find('\\', j) == std::string_view::npos) return false;
  }
  return true;
}

// Whether turning redirection off can change a test of path; when that cannot be told, it may.
bool RedirectionMayApply(std::string_view path) {
  try {
    return Files().RedirectionMayApply(path);
  } catch (const std::exception&) {
    return true;
  }
}
}  // namespace

bool TRegistryScan::FileDirectoryExists(std::string_view path, bool filesOnly) const {
  // A file test that fails counts as absence.
  try {
    const platform::IFileQuestions& files = Files();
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
  const TSwapFolders& swap = SwapFolders(FSystemInfo->ProgramFiles(), FSystemInfo->ProgramFiles64());
  const bool inProgramFiles = Holds(path, swap.Lower);
  if (!inProgramFiles && !Holds(path, swap.Lower64)) return false;
  const platform::TScratchText swapped;
  return FileDirectoryExists(inProgramFiles ? ReplaceInto(*swapped, path, swap.Lower, swap.Lower64)
                                            : ReplaceInto(*swapped, path, swap.Lower64, swap.Lower),
                             filesOnly);
}

bool TRegistryScan::AnyLeadingPartExistsWow64(std::string_view folder, std::string_view name) const {
  const auto eachInTurn = [&] {
    std::string part(folder);
    for (size_t k = 0; k < name.size(); ++k)
      if (FileDirectoryExistsWow64(part += name[k], false)) return true;
    return false;
  };
  // The memory tree answers for all leading parts at once; whatever it cannot answer is asked part by part.
  const platform::IFileQuestions& files = Files();
  const std::optional<bool> plain = files.AnyLeadingPartExists(folder, name);
  if (!plain) return eachInTurn();
  if (*plain) return true;
  if (!FSystemInfo || !FSystemInfo->IsWin64()) return false;
  const TSwapFolders& swap = SwapFolders(FSystemInfo->ProgramFiles(), FSystemInfo->ProgramFiles64());
  if (name.find('\\') != std::string_view::npos || !FoundIndependentOfName(folder, swap.Lower) ||
      !FoundIndependentOfName(folder, swap.Lower64))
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
  const platform::TScratchText other;
  if (Holds(folder, swap.Lower))
    ReplaceInto(*other, folder, swap.Lower, swap.Lower64);
  else if (Holds(folder, swap.Lower64))
    ReplaceInto(*other, folder, swap.Lower64, swap.Lower);
  else
    return false;
  const std::optional<bool> swapped = files.AnyLeadingPartExists(*other, name);
  if (!swapped) return eachInTurn();
  return *swapped;
}

}  // namespace engine
