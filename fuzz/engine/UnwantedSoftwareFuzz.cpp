// The unwanted-software database made of the fuzz bytes, packed as a resource file, and ScanSpywareVirus over
// a small registry: the scan never raises, and every finding names a key (and value) that is there.
#include <unistd.h>

#include <string>

#include "engine/RegistryScan.h"
#include "fuzz/FuzzInput.h"
#include "inputs/profile/ProfileJson.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Machine.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegApi.h"
#include "platform/text/Text.h"
#include "sysinfo/SystemInfoEx.h"

using namespace engine;
using namespace platform;

namespace {
// Packs the fuzz bytes as the unwanted-software database and scans a small registry that holds
// traces for all five element kinds the scan knows. The OnScanFound handler passes each finding to
// Present, which looks it up again through the registry API instead of the scanner's own reader.
// The scoped machine must be in place before the registry is scanned or asked.
const char* const kRegistry = R"(REGEDIT4
[HKEY_CURRENT_USER\Software\Acme]
"Run"="acme.exe"
[HKEY_LOCAL_MACHINE\SOFTWARE\Run]
"AcmeUpdate"="x"
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\AcmeSvc]
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Spaced ]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Explorer\Browser Helper Objects\{B}]
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Toolbar]
"{T}"=hex:00
[HKEY_CLASSES_ROOT\CLSID\{B}]
)";

bool Present(const TFoundRec& f) {
  std::string key = FromWide(f.KeyName);
  // The scan builds keys with a leading backslash, as in \Software\Acme, while RegOpenKeyExA takes
  // a subkey path without one.
  if (!key.empty() && key[0] == '\\') key.erase(0, 1);
  HKEY h = 0;
  if (RegOpenKeyExA(f.RootKey, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  // A finding that deletes a key is proved by the open alone; one that deletes a value needs the
  // value too. The null outputs ask just whether it exists.
  const bool ok = f.ErrorType != etValueNameDelete ||
                  RegQueryValueExA(h, FromWide(f.ValueName), nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(h);
  return ok;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps fuzzers running side by side from overwriting each other's database.
  static const std::string file = "/tmp/regsweep-fuzz-database-" + std::to_string(::getpid()) + ".bin";
  return fuzz::FuzzInput(data, size, file, [](std::string_view xml, const std::string& path) {
    TMachine machine;
    TScopedMachine scope(machine);
    machine.ApplyProfile(DefaultSystemProfile());
    LoadRegistrationText(machine.Registry, kRegistry, "fuzz registry");
    // Packing the bytes first lets the input reach the XML parser instead of being spent on the
    // container format.
    WriteHostFile(path, PackResource(xml));
    sysinfo::TSystemInfoEx info;
    TScanResources resources("", path);
    TRegistryScan scanner;
    int found = 0;
    scanner.OnScanFound = [&](TRegistryScan*, TScanType, const TFoundRec& f, void*) {
      ++found;
      fuzz::Check(f.Reason == rtUnknow && f.Action == atDelete, "a finding with another reason or action");
      fuzz::Check(Present(f), "a finding names a trace that is not there: " + FromWide(f.KeyName));
    };
    scanner.Scan({stSpywareAndVirus}, &info, &resources);
    // Checked one way only: a database that loads may well yield no findings.
    if (!resources.LoadErrors().empty()) fuzz::Check(found == 0, "findings from a database that did not load");
  });
}
