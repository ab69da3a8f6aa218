// The system profile of an offline Windows installation, read from its own registry: version, 64-bit flag,
// and the environment a 32-bit process of the chosen user would get from Windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/SystemProfile.h"

namespace platform {

class TRegistryStore;

struct TOfflineUser {
  std::string Sid;          // the user's hive is at HKEY_USERS\<Sid>
  std::string ProfilePath;  // "C:\Users\Bob", as ProfileList gives it, expanded
  std::string Name;         // the profile folder's name
};

// Windows' expansion of %NAME% references: a defined name is replaced (without regard to case), an
// undefined one is left as it stands.
std::string ExpandEnvironment(std::string_view text, const TSystemProfile& profile);

// Built from HKLM\SOFTWARE, HKLM\SYSTEM (through CurrentControlSet) and the user's hive, as Windows builds a
// user's environment: its own variables (SystemRoot, ProgramFiles, profile folders, ...), then the system
// variables of Session Manager\Environment, then the user's Environment (Path appended to the system's), then
// Volatile Environment; in each, plain strings first and expandable ones expanded after. The drive list is
// one fixed drive C: of the given size.
TSystemProfile OfflineSystemProfile(const TRegistryStore& store, const TOfflineUser& user, int64_t diskSize,
                                    int64_t diskFree);

}  // namespace platform
