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

struct THelpWalk {
  bool Win64;
  const char* KeyPath;
  int32_t Base, Span;
};
constexpr THelpWalk kHelpWalks[] = {
    {false, "\\SOFTWARE\\Microsoft\\Windows\\Help", 0, 50},
    {false, "\\SOFTWARE\\Microsoft\\Windows\\Html Help", 50, 50},
    {true, "\\SOFTWARE\\Microsoft\\Windows\\Help", 0, 25},
    {true, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\Help", 25, 25},
    {true, "\\SOFTWARE\\Microsoft\\Windows\\Html Help", 50, 25},
    {true, "\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\Html Help", 75, 25},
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
  sysinfo::TRegistryEx& reg = Registry();
  reg.SetRootKey(kRoot);
  const std::string& version = SystemInfo().WinVersion();
  const std::string fontKey = version == "xp" || version == "2000" ? kFontsNT : kFonts;
  if (!reg.OpenKey(fontKey, false)) return;
  // A font's file is often given by its bare name, relative to this folder.
  const std::string fontsFolder = SystemInfo().WinDir() + "fonts\\";
  platform::TStringList fonts;
  ValueNames(reg, fonts);
  const int32_t n = fonts.Count();
  for (int32_t i = 0; i < n && !Aborted(); ++i) {
    const std::string& font = fonts[i];
    RaiseProgress(stWindowsFonts, i, n, 0, 100, EntryText(fontKey, font));
    std::string file;
    if (!StringValue(reg, font, file) || !PathFails(file)) continue;
    // Only a name without a drive can be in the fonts folder; a full path joined to the folder would hold two
    // drives, which the path check never judges, so a missing font given by its full path would pass.
    if (!NamesDrive(FScan, file) && !PathFails(fontsFolder + file)) continue;
    Report(stWindowsFonts, kRoot, fontKey, font, file, rtFileIsAassociated, etValueNameDelete);
  }
  reg.CloseKey();
}

void TFontsAndHelpCheck::ScanHelpAndResources() {
  sysinfo::TRegistryEx& reg = Registry();
  for (const THelpWalk& walk : kHelpWalks) {
    if (walk.Win64 != SystemInfo().IsWin64()) continue;
    if (Aborted()) return;
    reg.SetRootKey(kRoot);
    if (!reg.OpenKey(walk.KeyPath, false)) continue;
    // Each value name is a help file's name, its data the folder holding it.
    platform::TStringList helpFiles;
    ValueNames(reg, helpFiles);
    const int32_t n = helpFiles.Count();
    for (int32_t i = 0; i < n && !Aborted(); ++i) {
      const std::string& helpFile = helpFiles[i];
      RaiseProgress(stHelpAndResources, i, n, walk.Base, walk.Span, EntryText(walk.KeyPath, helpFile));
      std::string folder;
      if (!StringValue(reg, helpFile, folder)) continue;
      // Bare-name allowance on: a folder without a drive is not judged.
      if (FScan.IsValidPath(platform::IncludeTrailingBackslash(folder) + helpFile, true, 0)) continue;
      Report(stHelpAndResources, kRoot, walk.KeyPath, helpFile, folder, rtMissingHelpFile, etValueNameDelete);
    }
    reg.CloseKey();
  }
}

void TRegistryScan::ScanWindowsFonts() { TFontsAndHelpCheck(*this).ScanWindowsFonts(); }
void TRegistryScan::ScanHelpAndResources() { TFontsAndHelpCheck(*this).ScanHelpAndResources(); }

}  // namespace engine
