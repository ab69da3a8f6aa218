// A host's registry files with TIORegistryEx: a key exported as REGEDIT4 text to a file, a file of changes
// imported, a single value read back, and the key's text before and after the import compared key by key.
//   regfiles [FOLDER]   writes before.reg and changes.reg into FOLDER (default: the current folder)
#include <regsweep/inputs/profile/ProfileJson.h>
#include <regsweep/inputs/regtext/RegistrationText.h>
#include <regsweep/platform/Machine.h>
#include <regsweep/regfiles/IORegistryEx.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr const char* kRegistry = R"(REGEDIT4

[HKEY_CURRENT_USER\Software\Example]
"Version"=dword:00000003

[HKEY_CURRENT_USER\Software\Example\Settings]
"Theme"="light"

[HKEY_CURRENT_USER\Software\Example\Cache]
"Size"=dword:00000400
)";

// What the host imports: a changed value and a new one, and a new key.
constexpr const char* kChanges = R"(REGEDIT4

[HKEY_CURRENT_USER\Software\Example\Settings]
"Theme"="dark"
"Font"="DejaVu Sans"

[HKEY_CURRENT_USER\Software\Example\Plugins]
"Spell"="C:\\Program Files\\Example\\spell.dll"
)";

void Print(const char* title, const platform::TStringList& lines) {
  std::printf("%s\n", title);
  for (const std::string& line : lines) std::printf("  %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  platform::TMachine machine;
  machine.ApplyProfile(platform::DefaultSystemProfile());
  platform::LoadRegistrationText(machine.Registry, kRegistry, "example registry");
  platform::TScopedMachine scope(machine);

  regfiles::TIORegistryEx io;

  // Export: the key with its subkeys, as a file.
  const std::string before = folder + "/before.reg";
  if (!io.ExportRegistry("HKEY_CURRENT_USER", "Software\\Example", before, true)) {
    std::fprintf(stderr, "regfiles: the key did not export to %s\n", before.c_str());
    return 1;
  }
  platform::TStringList beforeText;
  beforeText.LoadFromFile(before);
  Print("exported:", beforeText);

  // Import: false only when the file is missing; lines that do not convert are skipped.
  const std::string changes = folder + "/changes.reg";
  std::ofstream(changes) << kChanges;
  if (!io.ImportRegistry(changes, false)) return 1;
  io.SetRootKey(regfiles::rkHKEY_CURRENT_USER);
  const std::string theme = io.GetRegistryValue("Software\\Example\\Settings", "Theme", "none");
  std::printf("Theme after the import: %s\n", theme.c_str());

  // Compare: export the key again, this time into RegistryData, and compare the newer text with the older.
  // A key in both is listed when its sections differ in length, with the lines only the longer one has.
  io.SetExportDestination(regfiles::eiProperty);
  io.RegistryData().Clear();
  if (!io.ExportRegistry("HKEY_CURRENT_USER", "Software\\Example")) return 1;
  const platform::TStringList afterText = io.RegistryData();
  if (!io.CompareRegFiles(afterText, beforeText)) return 1;
  Print("keys only in the newer text:", io.NewKeyList());
  Print("keys only in the older text:", io.DeletedKeyList());
  Print("keys in both whose values differ:", io.ExistingKeyList());

  return theme == "dark" ? 0 : 1;
}
