// The system queries, answered from the current machine's profile and file system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using BOOL = int32_t;
using DWORD = uint32_t;

// The longest path the single-byte calls take, terminator included.
inline constexpr DWORD MAX_PATH = 260;

struct TOSVersionInfo {
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
};
bool GetVersionExA(TOSVersionInfo* info);

struct TNativeSystemInfo {
  uint16_t wProcessorArchitecture = 0;  // 0 x86, 6 Itanium, 9 x64
};
inline constexpr uint16_t PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr uint16_t PROCESSOR_ARCHITECTURE_IA64 = 6;
inline constexpr uint16_t PROCESSOR_ARCHITECTURE_AMD64 = 9;

std::optional<std::string> GetEnvironmentVariableA(const std::string& name);
// Copies the system directory into buffer of size characters; returns its length, or the size needed
// (with terminator) when the buffer is too small, or 0 when the system has none.
DWORD GetSystemDirectoryA(char* buffer, DWORD size);
// "A:\<NUL>C:\<NUL>...<NUL>"; returns the length without the final NUL, or the size needed when too small.
DWORD GetLogicalDriveStringsA(DWORD bufferLength, char* buffer);
DWORD GetDriveTypeA(const std::string& root);
bool GetVolumeInformationA(const std::string& root, std::string* volumeName, std::string* fileSystem);
bool GetDiskFreeSpaceExA(const std::string& root, int64_t* freeToCaller, int64_t* total, int64_t* totalFree);
// The platform's text for a system error code.
std::string SysErrorMessage(DWORD code);

// Entries of "kernel32.dll" that callers find by name.
using TIsWow64Process = BOOL (*)(uintptr_t process, BOOL* wow64);
using TGetNativeSystemInfo = void (*)(TNativeSystemInfo* info);
using TGetLongPathNameA = DWORD (*)(const char* shortPath, char* longPath, DWORD bufferLength);
using TWow64DisableWow64FsRedirection = BOOL (*)(void** oldValue);
using TWow64RevertWow64FsRedirection = BOOL (*)(void* oldValue);

BOOL IsWow64Process_Entry(uintptr_t process, BOOL* wow64);
void GetNativeSystemInfo_Entry(TNativeSystemInfo* info);
DWORD GetLongPathNameA_Entry(const char* shortPath, char* longPath, DWORD bufferLength);
BOOL Wow64DisableWow64FsRedirection_Entry(void** oldValue);
BOOL Wow64RevertWow64FsRedirection_Entry(void* oldValue);
uintptr_t GetCurrentProcess();

}  // namespace platform
