// Shared-file counters and registered application paths.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
constexpr uint32_t kRoot = platform::HKEY_LOCAL_MACHINE;
constexpr TWalkRow kSharedWalks[] = {
    {TWin64::On, kRoot, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0, 50},
    {TWin64::On, kRoot, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 50, 50},
    {TWin64::Off, kRoot, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0, 100},
};
constexpr TWalkRow kAppPathWalks[] = {
    {TWin64::On, kRoot, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", 0, 50},
    {TWin64::On, kRoot, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths", 50, 50},
    {TWin64::Off, kRoot, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", 0, 100},
};
// The counters are read with their key open, and their progress names the key alone.
constexpr TWalkShape kSharedShape{stSharedPrograms, TListing::OpenValueNames, TEntryKey::None, TEntryText::Key};
constexpr TWalkShape kAppPathShape{stSoftwareLocations, TListing::Subkeys, TEntryKey::AfterProgress};

class TSharedFilesAndAppPathsCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanSharedPrograms();
  void ScanSoftwareLocations();
};
}  // namespace

void TSharedFilesAndAppPathsCheck::ScanSharedPrograms() {
  sysinfo::TRegistryEx& reg = Registry();
  ForEachWalk(kSharedWalks, [&](const TWalkRow& walk) {
    // Each value name is a shared file's path, its data the number of programs using it.
    Walk(reg, kSharedShape, walk, [&](const TWalkEntry& entry) {
      const std::string& file = entry.Name;
      // A counter stored as anything but a number still says the file is in use.
      const int32_t users = reg.GetDataType(file) == platform::rdInteger ? reg.ReadInteger(file) : 1;
      if (users == 0)
        Report(stSharedPrograms, kRoot, walk.KeyPath, file, "0", rtNotInUse, etValueNameDelete);
      else if (PathFails(file))
        Report(stSharedPrograms, kRoot, walk.KeyPath, file, platform::IntToStr(users), rtMissingSharedFile,
               etValueNameDelete);
    });
  });
}

void TSharedFilesAndAppPathsCheck::ScanSoftwareLocations() {
  sysinfo::TRegistryEx& reg = Registry();
  ForEachWalk(kAppPathWalks, [&](const TWalkRow& walk) {
    Walk(reg, kAppPathShape, walk, [&](const TWalkEntry& entry) {
      std::string file, folder;
      StringDefault(reg, file);
      StringValue(reg, "Path", folder);
      // The entry may give the bare file name and its folder separately.
      if (platform::SameText(file, entry.Name) && !folder.empty())
        file = platform::IncludeTrailingBackslash(folder) + file;
      if (PathFails(file)) Report(stSoftwareLocations, kRoot, entry.Key, "", file, rtIndicatedFile);
    });
  });
}

void TRegistryScan::ScanSharedPrograms() { TSharedFilesAndAppPathsCheck(*this).ScanSharedPrograms(); }
void TRegistryScan::ScanSoftwareLocations() { TSharedFilesAndAppPathsCheck(*this).ScanSoftwareLocations(); }

}  // namespace engine
