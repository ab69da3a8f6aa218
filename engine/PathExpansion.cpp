// GetExpandPath: replaces the known percent variables (each with its trailing backslash) by the run's folders.
#include "engine/RegistryScanner.h"
#include "platform/text/Text.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
using TFolder = const std::string& (sysinfo::TSystemInfoEx::*)() const;

struct TVariable {
  const char* Pattern;
  TFolder Folder;
};

using S = sysinfo::TSystemInfoEx;

// Replaced first, on every system, in this order.
constexpr TVariable kCommonVariables[] = {
    {"%systemroot%\\", &S::WinDir},
    {"%windir%\\", &S::WinDir},
    {"%userprofile%\\", &S::UserProfile},
    {"%alluserprofile%\\", &S::AllUsersProfile},
    {"%appdata%\\", &S::AppData},
    {"%temp%\\", &S::TempDir},
    {"%tmp%\\", &S::TempDir},
    {"%systemdirectory%\\", &S::SystemDir},
};

constexpr TVariable kVariables32[] = {
    {"%programfiles%\\", &S::ProgramFiles},
    {"%commonprogramfiles%\\", &S::CommonProgramFiles},
};

// The (x86) names go first: they are the 32-bit folders, and the plain names then mean the 64-bit ones.
constexpr TVariable kVariables64[] = {
    {"%programfiles(x86)%\\", &S::ProgramFiles},
    {"%programfiles%\\", &S::ProgramFiles64},
    {"%commonprogramfiles(x86)%\\", &S::CommonProgramFiles},
    {"%commonprogramfiles%\\", &S::CommonProgramFiles64},
    {"%localappdata%\\", &S::LocalAppData},
    {"%public%\\", &S::Public},
    {"%programdata%\\", &S::ProgramData},
};

template <size_t N>
std::string ReplaceAll(std::string path, const TVariable (&table)[N], const S& info) {
  // Most paths hold none of the variables; a replace that finds nothing would only copy the text.
  for (const TVariable& v : table)
    if (path.find(v.Pattern) != std::string::npos)
      path = platform::StringReplaceAll(path, v.Pattern, (info.*v.Folder)());
  return path;
}
}  // namespace

std::string TRegistryScan::GetExpandPath(const std::string& path) const {
  if (!FSystemInfo) return path;
  const std::string common = ReplaceAll(path, kCommonVariables, *FSystemInfo);
  return FSystemInfo->IsWin64() ? ReplaceAll(common, kVariables64, *FSystemInfo)
                                : ReplaceAll(common, kVariables32, *FSystemInfo);
}

}  // namespace engine
