// Shared-file counters and registered application paths.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
struct TWalk {
  bool Win64;
  const char* KeyPath;
  int32_t Base, Span;
};
constexpr TWalk kSharedWalks[] = {
    {true, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0, 50},
    {true, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 50, 50},
    {false, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0, 100},
};
constexpr TWalk kAppPathWalks[] = {
    {true, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", 0, 50},
    {true, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths", 50, 50},
    {false, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", 0, 100},
};
constexpr uint32_t kRoot = platform::HKEY_LOCAL_MACHINE;

class TSharedFilesAndAppPathsCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanSharedPrograms();
  void ScanSoftwareLocations();
};
}  // namespace

void TSharedFilesAndAppPathsCheck::ScanSharedPrograms() {
  sysinfo::TRegistryEx& reg = Registry();
  for (const TWalk& walk : kSharedWalks) {
    if (walk.Win64 != SystemInfo().IsWin64()) continue;
    if (Aborted()) return;
    reg.SetRootKey(kRoot);
    if (!reg.OpenKey(walk.KeyPath, false)) continue;
    // Each value name is a shared file's path, its data the number of programs using it.
    platform::TStringList files;
    ValueNames(reg, files);
    const int32_t n = files.Count();
    for (int32_t i = 0; i < n && !Aborted(); ++i) {
      const std::string& file = files[i];
      RaiseProgress(stSharedPrograms, i, n, walk.Base, walk.Span, KeyText(walk.KeyPath));
      // A counter stored as anything but a number still says the file is in use.
      const int32_t users = reg.GetDataType(file) == platform::rdInteger ? reg.ReadInteger(file) : 1;
      if (users == 0)
        Report(stSharedPrograms, kRoot, walk.KeyPath, file, "0", rtNotInUse, etValueNameDelete);
      else if (PathFails(file))
        Report(stSharedPrograms, kRoot, walk.KeyPath, file, platform::IntToStr(users), rtMissingSharedFile,
               etValueNameDelete);
    }
    reg.CloseKey();
  }
}

void TSharedFilesAndAppPathsCheck::ScanSoftwareLocations() {
  sysinfo::TRegistryEx& reg = Registry();
  for (const TWalk& walk : kAppPathWalks) {
    if (walk.Win64 != SystemInfo().IsWin64()) continue;
    if (Aborted()) return;
    const platform::TStringList programs = SubkeyNamesOf(reg, kRoot, walk.KeyPath);
    const int32_t n = programs.Count();
    for (int32_t i = 0; i < n; ++i) {
      if (Aborted()) return;
      const std::string& program = programs[i];
      RaiseProgress(stSoftwareLocations, i, n, walk.Base, walk.Span, EntryText(walk.KeyPath, program));
      const std::string key = std::string(walk.KeyPath) + "\\" + program;
      if (!reg.OpenKey(key, false)) continue;
      std::string file, folder;
      StringDefault(reg, file);
      StringValue(reg, "Path", folder);
      reg.CloseKey();
      // The entry may give the bare file name and its folder separately.
      if (platform::SameText(file, program) && !folder.empty())
        file = platform::IncludeTrailingBackslash(folder) + file;
      if (PathFails(file)) Report(stSoftwareLocations, kRoot, key, "", file, rtIndicatedFile);
    }
  }
}

void TRegistryScan::ScanSharedPrograms() { TSharedFilesAndAppPathsCheck(*this).ScanSharedPrograms(); }
void TRegistryScan::ScanSoftwareLocations() { TSharedFilesAndAppPathsCheck(*this).ScanSoftwareLocations(); }

}  // namespace engine
