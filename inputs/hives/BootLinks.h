// The keys Windows links or merges at boot, made over mounted hives: CurrentControlSet, the current
// hardware profile, HKEY_CURRENT_CONFIG and the merged HKEY_CLASSES_ROOT.
#pragma once

namespace platform {

class TRegistryStore;

// After the hives are mounted (calling it again is harmless):
// - HKLM\SYSTEM\CurrentControlSet links to ControlSet00N, N the value Current of HKLM\SYSTEM\Select;
// - its Hardware Profiles\Current links to Hardware Profiles\000N, N the value CurrentConfig of
//   Control\IDConfigDB;
// - HKEY_CURRENT_CONFIG links to HKLM\SYSTEM\CurrentControlSet\Hardware Profiles\Current;
// - HKEY_CLASSES_ROOT becomes the merged view of HKCU\Software\Classes over HKLM\SOFTWARE\Classes, keys
//   written to HKEY_CLASSES_ROOT itself before moving into HKLM\SOFTWARE\Classes.
// A link is made only where its target exists and no real key of that name is in the way.
void ApplyBootLinks(TRegistryStore& store);

}  // namespace platform
