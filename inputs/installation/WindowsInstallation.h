// A whole offline Windows installation (the root folder of a mounted Windows partition) made into the
// machine: its hives mounted where Windows loads them, its folder served as drive C:, its profile read
// from its own registry.
#pragma once

#include <string>
#include <vector>

#include "inputs/hives/HiveFile.h"
#include "inputs/installation/OfflineProfile.h"

namespace platform {

struct TMachine;
class IInstallationFiles;

struct TWindowsInstallation {
  std::string Root;                  // the host folder or image given
  TOfflineUser CurrentUser;          // mounted as HKEY_CURRENT_USER
  std::vector<TOfflineUser> Users;   // every profile whose NTUSER.DAT was mounted at HKEY_USERS\<SID>
  std::vector<std::string> Skipped;  // other profiles left out, each with the reason
  std::vector<THiveInfo> Hives;      // every hive mounted, in mount order
};

// Mounts Windows\System32\config\SOFTWARE, SYSTEM and DEFAULT (at HKLM\SOFTWARE, HKLM\SYSTEM, HKU\.DEFAULT),
// and for each profile of SOFTWARE's ProfileList its NTUSER.DAT at HKU\<SID> and UsrClass.dat at
// HKU\<SID>_Classes (linked from HKU\<SID>\Software\Classes). The user is the profile whose folder name or
// SID is userName (without regard to case), or when userName is empty the most recently used one; HKCU links
// to it. Then the boot links, drive C: served from root (host names matched without regard to case), and the
// machine's profile built from the registry. Host paths are found without regard to case.
// Replaces the machine's registry, file system and profile. Raises EInputError naming the missing folder or hive, or
// the damaged hive; the machine is then unchanged. Another user's profile without its hives is skipped and listed in
// Skipped.
TWindowsInstallation LoadWindowsInstallation(TMachine& machine, const std::string& root,
                                             const std::string& userName = "");

// The same over the installation's files wherever they lie; messages name files.Name().
TWindowsInstallation LoadWindowsInstallation(TMachine& machine, const IInstallationFiles& files,
                                             const std::string& userName = "");

}  // namespace platform
