// Gathering the Windows version, 64-bit flag, folders, search path and fixed drives.
#include "sysinfo/SystemInformation.h"

#include <vector>

#include "platform/Exception.h"
#include "platform/Machine.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTypes.h"
#include "platform/system/SystemApi.h"
#include "platform/text/Text.h"

namespace sysinfo {

using namespace platform;

namespace {
// Collects facts about the running Windows into the string fields, path list and drive list of
// TSystemInfoEx. The stages build on each other: the version and the 64-bit flag decide which
// folders are read, the folders supply the fallbacks for the Start menu entries, and both feed the
// search path. API functions that may be absent are looked up by name at run time, with a plain
// fallback. Callers reach the strings by index through one table, which also serves to clear them.
constexpr uint32_t kAccess32 = KEY_ALL_ACCESS;
constexpr uint32_t kAccess64 = KEY_ALL_ACCESS | KEY_WOW64_64KEY;
constexpr DWORD kDriveBuffer = 129;
// The code whose text the drive listing raises when the drives do not fit its buffer.
constexpr DWORD kErrorOutOfStorage = ERROR_OUTOFMEMORY;

// An unset variable and an empty one look the same to callers.
std::string Env(const char* name) { return GetEnvironmentVariableA(name).value_or(""); }

std::string LongFolder(const std::string& path) { return IncludeTrailingBackslash(GetLongPathName(path)); }
}  // namespace

// Returns the path unchanged if the library, the function or the call itself fails, so callers
// need no error check.
std::string GetLongPathName(const std::string& path) {
  TLibraries& libs = CurrentMachine().Libraries;
  const HMODULE lib = libs.LoadLibraryA("kernel32.dll");
  if (lib == 0) return path;
  std::string result = path;
  if (const auto fn = reinterpret_cast<TGetLongPathNameA>(libs.GetProcAddress(lib, "GetLongPathNameA"))) {
    char buffer[MAX_PATH];
    const DWORD n = fn(path.c_str(), buffer, MAX_PATH);
    // If the path does not fit, the function returns the size it needs, which is above MAX_PATH;
    // the buffer is not used then.
    if (n != 0 && n <= MAX_PATH) result.assign(buffer, n);
  }
  libs.FreeLibrary(lib);
  return result;
}

bool GetIsWin64() {
  TLibraries& libs = CurrentMachine().Libraries;
  const HMODULE lib = libs.LoadLibraryA("kernel32.DLL");
  if (lib == 0) return false;
  bool result = false;
  const auto isWow64 = reinterpret_cast<TIsWow64Process>(libs.GetProcAddress(lib, "IsWow64Process"));
  const auto nativeInfo = reinterpret_cast<TGetNativeSystemInfo>(libs.GetProcAddress(lib, "GetNativeSystemInfo"));
  if (isWow64 && nativeInfo) {
    BOOL wow64 = 0;
    // The WOW64 flag is set for a 32-bit process on 64-bit Windows, so a native 64-bit process
    // gets false here. The native call is needed because the ordinary one describes the emulated
    // processor to such a process.
    if (isWow64(GetCurrentProcess(), &wow64) && wow64) {
      TNativeSystemInfo info;
      nativeInfo(&info);
      result = info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
               info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
    }
  }
  libs.FreeLibrary(lib);
  return result;
}

// Platform NT with version 6.1 gives "NT6.1". This text is built separately from the short names
// in FWinVersion.
std::string GetOSVersion() {
  TOSVersionInfo v;
  GetVersionExA(&v);
  const char* family = v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? "WIN"
                       : v.dwPlatformId == VER_PLATFORM_WIN32_NT    ? "NT"
                                                                    : "WIN32";
  return std::string(family) + std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion);
}

TSystemInfoEx::TSystemInfoEx() {
  InitWinVersion();
  // Needs FWinVersion, hence the InitWinVersion call before it. InitVar reads the flag but does
  // not set it, so it must be settled first; Windows 2000 counts as 32-bit in any case.
  FIsWin64 = GetIsWin64() && FWinVersion != "2000";
  FRegAccess = FIsWin64 ? kAccess64 : kAccess32;
  InitVar();
}

// The order matters: InitShellFolders falls back on the profile folders, and InitSearchPath adds
// the Windows, system and program folders, all of which InitSystemPath fills.
void TSystemInfoEx::InitVar() {
  InitWinVersion();
  InitSystemPath();
  InitShellFolders();
  InitSearchPath(FPaths);
  InitHardDisk();
}

void TSystemInfoEx::InitEmpty() {
  FMinorVersion = 0;
  // Relies on the index constants running without gaps in the order of the StringField table; an
  // index past its end would give a null pointer here. FIsWin64 and FRegAccess keep their values.
  for (int32_t i = siWinVersion; i <= siCommonProgramFiles64; ++i) *StringField(i) = std::string();
  FPaths.Clear();
  FHardDisks.clear();
}

// Clearing comes first because InitHardDisk appends to FHardDisks, so the drives would otherwise
// be listed twice.
void TSystemInfoEx::RestoringDefault() {
  InitEmpty();
  InitVar();
}

// Maps the version numbers to short names. Major 3 gives one name whatever the minor, 4.0 needs
// the platform id to tell two systems apart, and a pair not listed, such as 5.2, leaves the name
// empty.
void TSystemInfoEx::InitWinVersion() {
  TOSVersionInfo v;
  GetVersionExA(&v);
  FMinorVersion = v.dwMinorVersion;
  const uint32_t major = v.dwMajorVersion, minor = v.dwMinorVersion;
  if (major == 3)
    FWinVersion = "nt3.51";
  else if (major == 4 && minor == 0)
    FWinVersion = v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? "95" : "nt4.0";
  else if (major == 4 && minor == 10)
    FWinVersion = "98";
  else if (major == 4 && minor == 90)
    FWinVersion = "me";
  else if (major == 5 && minor == 0)
    FWinVersion = "2000";
  else if (major == 5 && minor == 1)
    FWinVersion = "xp";
  else if (major == 6 && minor == 0)
    FWinVersion = "vista";
  else if (major == 6 && minor == 1)
    FWinVersion = "win7";
  else
    FWinVersion.clear();
}

void TSystemInfoEx::InitSystemPath() {
  FAppData = Env("APPDATA");
  FProgramFiles = Env("ProgramFiles");
  FCommonProgramFiles = Env("CommonProgramFiles");
  FWinDir = Env("windir");
  FAllUsersProfile = Env("ALLUSERSPROFILE");
  FUserProfile = Env("USERPROFILE");
  FTempDir = Env("TEMP");
  {
    char buffer[MAX_PATH + 1];
    const DWORD n = GetSystemDirectoryA(buffer, MAX_PATH + 1);
    if (n != 0 && n <= MAX_PATH) FSystemDir.assign(buffer, n);
  }
  if (FIsWin64) {
    FLocalAppData = Env("LOCALAPPDATA");
    FPublic = Env("PUBLIC");
    FProgramData = Env("ProgramData");
  }
  // These systems may not define the variables, so the gaps are filled from the Windows folder:
  // "C:\WINDOWS" gives drive C and "C:\program files". Values that are set stay.
  if (FWinVersion == "98" || FWinVersion == "me") {
    const std::string drive = FWinDir.empty() ? std::string() : FWinDir.substr(0, 1);
    if (FProgramFiles.empty()) FProgramFiles = drive + ":\\program files";
    if (FCommonProgramFiles.empty()) FCommonProgramFiles = drive + ":\\program files\\Common Files";
    if (FAllUsersProfile.empty()) FAllUsersProfile = IncludeTrailingBackslash(FWinDir) + "All Users";
    if (FUserProfile.empty()) FUserProfile = IncludeTrailingBackslash(FWinDir);
    if (FAppData.empty()) FAppData = IncludeTrailingBackslash(FWinDir) + "Application Data";
  }
  // Runs after the defaults so that they are expanded too. Later code appends names straight to
  // these fields and relies on the trailing backslash added here.
  for (std::string* f : {&FAppData, &FProgramFiles, &FCommonProgramFiles, &FWinDir, &FAllUsersProfile, &FUserProfile,
                         &FTempDir, &FSystemDir})
    *f = LongFolder(*f);
  if (FIsWin64) {
    for (std::string* f : {&FLocalAppData, &FPublic, &FProgramData}) *f = LongFolder(*f);
    // "C:\Program Files (x86)\" becomes "C:\Program Files\". On a 32-bit system the 64-bit fields
    // are not filled.
    FProgramFiles64 = Trim(StringReplaceAll(FProgramFiles, " (x86)", ""));
    FCommonProgramFiles64 = Trim(StringReplaceAll(FCommonProgramFiles, " (x86)", ""));
  }
}

void TSystemInfoEx::InitShellFolders() {
  static const char* kShellFolders = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  struct TFolder {
    HKEY Root;
    const char* Value;
    std::string* Field;
  };
  const TFolder folders[] = {
      {HKEY_CURRENT_USER, "Startup", &FStartup},
      {HKEY_CURRENT_USER, "Start Menu", &FStartMenu},
      {HKEY_CURRENT_USER, "Programs", &FPrograms},
      {HKEY_LOCAL_MACHINE, "Common Startup", &FCommonStartup},
      {HKEY_LOCAL_MACHINE, "Common Start Menu", &FCommonStartMenu},
      {HKEY_LOCAL_MACHINE, "Common Programs", &FCommonPrograms},
  };
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    TRegistry reg;
    reg.SetRootKey(root);
    // A root whose key does not open leaves its three fields as they were, and the table below
    // fills those that are empty.
    if (!reg.OpenKey(kShellFolders, false)) continue;
    for (const auto& f : folders)
      if (f.Root == root) {
        // A value of another type would make the typed read raise; it reads as missing here.
        const TRegDataType t = reg.GetDataType(f.Value);
        const std::string v = (t == rdString || t == rdExpandString) ? reg.ReadString(f.Value) : std::string();
        *f.Field = IncludeTrailingBackslash(v);
      }
  }
  // Each base already ends in a backslash, so the tail is joined directly: "C:\Profile\" gives
  // "C:\Profile\Start Menu\".
  const struct {
    std::string* Field;
    const std::string* Base;
    const char* Tail;
  } fallbacks[] = {
      {&FStartup, &FUserProfile, "Start Menu\\Programs\\Startup\\"},
      {&FStartMenu, &FUserProfile, "Start Menu\\"},
      {&FPrograms, &FUserProfile, "Start Menu\\Programs\\"},
      {&FCommonStartup, &FAllUsersProfile, "Start Menu\\Programs\\Startup\\"},
      {&FCommonStartMenu, &FAllUsersProfile, "Start Menu\\"},
      {&FCommonPrograms, &FAllUsersProfile, "Start Menu\\Programs\\"},
  };
  for (const auto& f : fallbacks)
    if (f.Field->empty()) *f.Field = *f.Base + f.Tail;
}

void TSystemInfoEx::InitSearchPath(TStringList& list) {
  // Turns each semicolon into a line break, so "C:\A;C:\B" becomes two entries. SetText replaces
  // the old content, and the folders below are added after it.
  list.SetText(StringReplaceAll(Env("Path"), ";", "\r\n"));
  list.Add(FWinDir);
  list.Add(FSystemDir);
  list.Add(FProgramFiles + "Internet Explorer");
  if (FIsWin64) list.Add(FProgramFiles64 + "Internet Explorer");
}

void TSystemInfoEx::InitHardDisk() {
  char buffer[kDriveBuffer];
  const DWORD n = GetLogicalDriveStringsA(kDriveBuffer, buffer);
  if (n == 0) return;
  // When the buffer is too small the call returns the size it needs, so a larger n means that no
  // usable list was written.
  if (n > kDriveBuffer) throw EOSError(SysErrorMessage(kErrorOutOfStorage), kErrorOutOfStorage);
  // Each root takes four characters: letter, colon, backslash and NUL. Two drives give n = 8, so i
  // takes the values 0 and 4.
  for (DWORD i = 0; i + 3 <= n; i += 4) {
    const std::string root(buffer + i, 3);
    if (GetDriveTypeA(root) != DRIVE_FIXED) continue;
    THardDiskRec rec;
    rec.Drive = UpperCase(root);
    GetVolumeInformationA(root, &rec.VolumeName, &rec.FileSystem);
    // The share available to the caller is only received and dropped; DiskFree holds the free
    // space of the whole disk, which can differ under quotas.
    int64_t freeToCaller = 0;
    GetDiskFreeSpaceExA(root, &freeToCaller, &rec.DiskSize, &rec.DiskFree);
    FHardDisks.push_back(std::move(rec));
  }
}

// The position in this table is the public index: 0 is FWinVersion and 4 is FWinDir. Reordering it
// changes what callers get. The pointer leads into this object, and it is null for an index out of
// range.
std::string* TSystemInfoEx::StringField(int32_t index) {
  std::string* fields[] = {&FWinVersion,    &FAppData,         &FProgramFiles,   &FCommonProgramFiles,
                           &FWinDir,        &FAllUsersProfile, &FUserProfile,    &FSystemDir,
                           &FTempDir,       &FStartup,         &FStartMenu,      &FPrograms,
                           &FCommonStartup, &FCommonStartMenu, &FCommonPrograms, &FLocalAppData,
                           &FPublic,        &FProgramData,     &FProgramFiles64, &FCommonProgramFiles64};
  if (index < 0 || index >= static_cast<int32_t>(std::size(fields))) return nullptr;
  return fields[index];
}

std::string TSystemInfoEx::GetString(int32_t index) const {
  // The cast lets the const getter share the table with the setter; the field is only read here.
  const std::string* f = const_cast<TSystemInfoEx*>(this)->StringField(index);
  return f ? *f : std::string();
}

void TSystemInfoEx::SetString(int32_t index, const std::string& value) {
  if (std::string* f = StringField(index)) *f = value;
}

// Returns a copy, or a default record for an index out of range, so changing the result does not
// alter the list.
THardDiskRec TSystemInfoEx::GetHardDisk(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(FHardDisks.size())) return {};
  return FHardDisks[static_cast<size_t>(index)];
}

// Replaces an existing record in memory only; it cannot extend the list, and an index out of range
// is ignored.
void TSystemInfoEx::SetHardDisk(int32_t index, const THardDiskRec& rec) {
  if (index < 0 || index >= static_cast<int32_t>(FHardDisks.size())) return;
  FHardDisks[static_cast<size_t>(index)] = rec;
}

}  // namespace sysinfo
