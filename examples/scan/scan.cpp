// A host's scan: a machine made from registration text and a file list, the scanner's events, the host's
// exclusion list applied to what is found, and an abort from inside a handler.
#include <regsweep/engine/RegistryScan.h>
#include <regsweep/inputs/manifest/FileManifest.h>
#include <regsweep/inputs/profile/ProfileJson.h>
#include <regsweep/inputs/regtext/RegistrationText.h>
#include <regsweep/platform/Machine.h>
#include <regsweep/platform/text/Text.h>
#include <regsweep/sysinfo/SystemInfoEx.h>

#include <cstdio>
#include <string>

namespace {

// Two programs that start with the user, one of them gone; three sounds, two of them gone; the MUI cache
// names a program that is gone.
constexpr const char* kRegistry = R"(REGEDIT4

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run]
"Notepad"="C:\\Windows\\notepad.exe /min"
"Updater"="\"C:\\Program Files\\Updater\\update.exe\" -tray"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\Ding\.Current]
@="C:\\Windows\\Media\\ding.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\Chime\.Current]
@="C:\\Windows\\Media\\chime.wav"

[HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\Bell\.Current]
@="C:\\Windows\\Media\\bell.wav"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\ShellNoRoam\MUICache]
"C:\\Games\\old.exe"="Old game"
)";

constexpr const char* kFiles = R"(C:\Windows\notepad.exe
C:\Windows\Media\ding.wav
)";

// The host stops the scan once it has seen this many findings it keeps.
constexpr int kMaxFindings = 2;

std::string Text(const std::u16string& wide) { return platform::FromWide(wide); }

}  // namespace

int main() {
  // The machine the scan looks at: its registry, its files and a Windows 7 64-bit profile, current on this
  // thread while `scope` lives.
  platform::TMachine machine;
  machine.ApplyProfile(platform::DefaultSystemProfile());
  platform::LoadRegistrationText(machine.Registry, kRegistry, "example registry");
  platform::LoadFileManifest(machine.Files, kFiles, "example files");
  platform::TScopedMachine scope(machine);

  sysinfo::TSystemInfoEx systemInfo;
  engine::TScanResources resources;
  // The user chose to keep the updater: findings whose text contains an entry are not reported.
  resources.Excludes().Add("\\Run\\Updater");

  engine::TRegistryScan scanner;
  int kept = 0;
  int excluded = 0;
  scanner.OnScanBegin = [](engine::TRegistryScan*, engine::TScanType category, void*) {
    std::printf("begin %s\n", engine::ScanTypeName(category).c_str());
  };
  scanner.OnScanProgress = [](engine::TRegistryScan*, engine::TScanType, int32_t current, int32_t total,
                              const std::string& text) {
    std::printf("  %3d%% (total %3d%%) %s\n", current, total, text.c_str());
  };
  scanner.OnScanFound = [&](engine::TRegistryScan* sender, engine::TScanType, const engine::TFoundRec& found, void*) {
    if (sender->IsExclude(found.RootKey, found.KeyName, found.ValueName, found.Data)) {
      ++excluded;
      return;
    }
    ++kept;
    std::printf("  found %s%s \"%s\" = \"%s\": %s\n", engine::RootKeyToString(found.RootKey).c_str(),
                Text(found.KeyName).c_str(), Text(found.ValueName).c_str(), Text(found.Data).c_str(),
                engine::ReasonTypeName(found.Reason).c_str());
    if (kept == kMaxFindings) sender->Abort();
  };
  scanner.OnScanEnd = [](engine::TRegistryScan*, engine::TScanType category, void*) {
    std::printf("end %s\n", engine::ScanTypeName(category).c_str());
  };
  scanner.OnScanAbort = [](engine::TRegistryScan*, engine::TScanType category, void*) {
    std::printf("aborted in %s\n", engine::ScanTypeName(category).c_str());
  };

  scanner.Scan({engine::stStartupPrograms, engine::stSoundsAndAppevents, engine::stMUICache}, &systemInfo, &resources);

  std::printf("%d findings kept, %d excluded, scan %s\n", kept, excluded, scanner.Aborted() ? "aborted" : "complete");
  // The updater excluded, the two gone sounds kept, the second of them stopping the scan before the MUI cache.
  return kept == kMaxFindings && excluded == 1 && scanner.Aborted() ? 0 : 1;
}
