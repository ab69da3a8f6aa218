// File and folder existence as the path checks see it: plain, and on 64-bit systems also with redirection off
// and in the other program-files folder.
#include "engine/RegistryScanner.h"

#include <exception>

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
}  // namespace

bool TRegistryScan::FileDirectoryExists(const std::string& path, bool filesOnly) const {
  // A file test that fails counts as absence.
  try {
    const platform::TFileSystem& files = platform::CurrentMachine().Files;
    return files.FileExists(path) || (!filesOnly && files.DirectoryExists(path));
  } catch (const std::exception&) {
    return false;
  }
}

bool TRegistryScan::FileDirectoryExistsWow64(const std::string& path, bool filesOnly) const {
  if (FileDirectoryExists(path, filesOnly)) return true;
  if (!FSystemInfo || !FSystemInfo->IsWin64()) return false;
  {
    const TRedirectionOff off;
    if (FileDirectoryExists(path, filesOnly)) return true;
  }
  const std::string pf = platform::LowerCase(FSystemInfo->ProgramFiles());
  const std::string pf64 = platform::LowerCase(FSystemInfo->ProgramFiles64());
  if (platform::Pos(pf, path) > 0) return FileDirectoryExists(platform::StringReplaceAll(path, pf, pf64), filesOnly);
  if (platform::Pos(pf64, path) > 0) return FileDirectoryExists(platform::StringReplaceAll(path, pf64, pf), filesOnly);
  return false;
}

}  // namespace engine
