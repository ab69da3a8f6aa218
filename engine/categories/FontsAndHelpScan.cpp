// Installed fonts and help files.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
constexpr uint32_t kRoot = platform::HKEY_LOCAL_MACHINE;
constexpr const char* kFontsNT = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\fonts";
constexpr const char* kFonts = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\fonts";

// Both lists are read value by value with their key open.
constexpr TWalkShape kFontShape{stWindowsFonts, TListing::OpenValueNames};
constexpr TWalkShape kHelpShape{stHelpAndResources, TListing::OpenValueNames};

constexpr TWalkRow kHelpWalks[] = {
    {TWin64::Off, kRoot, "\\SOFTWARE\\Microsoft\\Windows\\Help", 0, 50},
    {TWin64::Off, kRoot, "\\SOFTWARE\\Microsoft\\Windows\\Html Help", 50, 50},
    {TWin64::On, kRoot, "\\SOFTWARE\\Microsoft\\Windows\\Help", 0, 25},
    {TWin64::On, kRoot, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\Help", 25, 25},
    {TWin64::On, kRoot, "\\SOFTWARE\\Microsoft\\Windows\\Html Help", 50, 25},
    {TWin64::On, kRoot, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\Html Help", 75, 25},
};

// The text names a drive once its variables are expanded, as the path check sees it.
bool NamesDrive(const TRegistryScan& scan, const std::string& text) {
  return scan.GetExpandPath(platform::LowerCase(text)).find(":\\") != std::string::npos;
}

class TFontsAndHelpCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanWindowsFonts();
  void ScanHelpAndResources();
};
}  // namespace

void TFontsAndHelpCheck::ScanWindowsFonts() {
  const std::string& version = SystemInfo().WinVersion();
  const std::string fontKey = version == "xp" || version == "2000" ? kFontsNT : kFonts;
  // A font's file is often given by its bare name, relative to this folder.
  const std::string fontsFolder = SystemInfo().WinDir() + "fonts\\";
  Walk(Registry(), kFontShape, kRoot, fontKey, 0, 100, [&](const TWalkEntry& entry) {
    const std::string& font = entry.Name;
    std::string file;
    if (!StringValue(Registry(), font, file) || !PathFails(file)) return;
    // Only a name without a drive can be in the fonts folder; a full path joined to the folder would hold two
    // drives, which the path check never judges, so a missing font given by its full path would pass.
    if (!NamesDrive(FScan, file) && !PathFails(fontsFolder + file)) return;
    Report(stWindowsFonts, kRoot, fontKey, font, file, rtFileIsAassociated, etValueNameDelete);
  });
}

void TFontsAndHelpCheck::ScanHelpAndResources() {
  ForEachWalk(kHelpWalks, [&](const TWalkRow& walk) {
    // Each value name is a help file's name, its data the folder holding it.
    Walk(Registry(), kHelpShape, walk, [&](const TWalkEntry& entry) {
      const std::string& helpFile = entry.Name;
      std::string folder;
      if (!StringValue(Registry(), helpFile, folder)) return;
      // Bare-name allowance on: a folder without a drive is not judged.
      if (FScan.IsValidPath(platform::IncludeTrailingBackslash(folder) + helpFile, true, TCheckMode::Full)) return;
      Report(stHelpAndResources, kRoot, walk.KeyPath, helpFile, folder, rtMissingHelpFile, etValueNameDelete);
    });
  });
}

void TRegistryScan::ScanWindowsFonts() { TFontsAndHelpCheck(*this).ScanWindowsFonts(); }
void TRegistryScan::ScanHelpAndResources() { TFontsAndHelpCheck(*this).ScanHelpAndResources(); }

}  // namespace engine
