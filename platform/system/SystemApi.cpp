// System queries over the current machine.
#include "platform/system/SystemApi.h"

#include <cstring>

#include "platform/Machine.h"
#include "platform/text/Text.h"

namespace platform {

namespace {
const TSystemProfile& Profile() { return CurrentMachine().Profile; }

const TDriveInfo* Drive(const std::string& root) {
  for (const auto& d : Profile().Drives)
    if (SameText(d.Root, root) || (root.size() >= 2 && SameText(d.Root.substr(0, 2), root.substr(0, 2)))) return &d;
  return nullptr;
}

// Each redirection state handed out is one of these; the pointer value is the saved state.
bool kEnabledState = true;
bool kDisabledState = false;
}  // namespace

bool GetVersionExA(TOSVersionInfo* info) {
  info->dwMajorVersion = Profile().MajorVersion;
  info->dwMinorVersion = Profile().MinorVersion;
  info->dwPlatformId = Profile().PlatformId;
  return true;
}

std::optional<std::string> GetEnvironmentVariableA(const std::string& name) {
  return Profile().GetEnvironmentVariable(name);
}

DWORD GetSystemDirectoryA(char* buffer, DWORD size) {
  if (!Profile().SystemDirectory) return 0;
  const std::string& s = *Profile().SystemDirectory;
  if (size < s.size() + 1) return static_cast<DWORD>(s.size() + 1);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<DWORD>(s.size());
}

DWORD GetLogicalDriveStringsA(DWORD bufferLength, char* buffer) {
  std::string all;
  for (const auto& d : Profile().Drives) {
    all += UpperCase(d.Root);
    all += '\0';
  }
  if (all.empty()) return 0;
  if (bufferLength < all.size() + 1) return static_cast<DWORD>(all.size() + 1);
  std::memcpy(buffer, all.data(), all.size());
  buffer[all.size()] = '\0';
  return static_cast<DWORD>(all.size());
}

DWORD GetDriveTypeA(const std::string& root) {
  const TDriveInfo* d = Drive(root);
  return d ? d->Type : DRIVE_NO_ROOT_DIR;
}

bool GetVolumeInformationA(const std::string& root, std::string* volumeName, std::string* fileSystem) {
  const TDriveInfo* d = Drive(root);
  if (!d) return false;
  if (volumeName) *volumeName = d->VolumeName;
  if (fileSystem) *fileSystem = d->FileSystem;
  return true;
}

bool GetDiskFreeSpaceExA(const std::string& root, int64_t* freeToCaller, int64_t* total, int64_t* totalFree) {
  const TDriveInfo* d = Drive(root);
  if (!d) return false;
  if (freeToCaller) *freeToCaller = d->Free;
  if (total) *total = d->Size;
  if (totalFree) *totalFree = d->Free;
  return true;
}

std::string SysErrorMessage(DWORD code) {
  switch (code) {
    case 0:
      return "The operation completed successfully";
    case 2:
      return "The system cannot find the file specified";
    case 5:
      return "Access is denied";
    case 6:
      return "The handle is invalid";
    case 8:
      return "Not enough storage is available to process this command";
    case 14:
      return "Not enough storage is available to complete this operation";
    case 87:
      return "The parameter is incorrect";
    default:
      return "System error " + std::to_string(code);
  }
}

uintptr_t GetCurrentProcess() { return static_cast<uintptr_t>(-1); }

BOOL IsWow64Process_Entry(uintptr_t, BOOL* wow64) {
  *wow64 = Profile().Win64 ? 1 : 0;
  return 1;
}

void GetNativeSystemInfo_Entry(TNativeSystemInfo* info) {
  info->wProcessorArchitecture = Profile().Win64 ? PROCESSOR_ARCHITECTURE_AMD64 : PROCESSOR_ARCHITECTURE_INTEL;
}

DWORD GetLongPathNameA_Entry(const char* shortPath, char* longPath, DWORD bufferLength) {
  // This file system has no 8.3 names: a known path is its own long form.
  const std::string s = shortPath ? shortPath : "";
  if (!CurrentMachine().Files.Exists(s)) return 0;
  if (bufferLength < s.size() + 1) return static_cast<DWORD>(s.size() + 1);
  std::memcpy(longPath, s.c_str(), s.size() + 1);
  return static_cast<DWORD>(s.size());
}

BOOL Wow64DisableWow64FsRedirection_Entry(void** oldValue) {
  if (!oldValue) return 0;
  *oldValue = TFileSystem::ThreadRedirectionEnabled() ? &kEnabledState : &kDisabledState;
  TFileSystem::SetThreadRedirectionEnabled(false);
  return 1;
}

BOOL Wow64RevertWow64FsRedirection_Entry(void* oldValue) {
  if (oldValue != &kEnabledState && oldValue != &kDisabledState) return 0;
  TFileSystem::SetThreadRedirectionEnabled(*static_cast<bool*>(oldValue));
  return 1;
}

}  // namespace platform
