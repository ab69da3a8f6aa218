// Reading an offline installation's version and environment from its registry.
#include "inputs/installation/OfflineProfile.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "inputs/hives/StoredValues.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

// Builds a TSystemProfile from registry hives in a store. OfflineSystemProfile settles the version
// and bitness first, because they decide which functions are missing and which folder variables
// are set. It then sets the variables in turn and finally lays the environment keys over them.
// ExpandEnvironment and ApplyEnvironmentKey work on the same growing profile, so moving a step can
// change what a %NAME% reference turns into.
constexpr const char* kCurrentVersionNT = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kCurrentVersion = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kProfileList = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
constexpr const char* kSystemEnvironment =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr const char* kComputerName =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";

// Entries that Windows versions before these lack, by the version that brought them (64-bit systems of
// version 5.2 have them all).
struct TEntryAge {
  const char* Entry;
  uint32_t Major, Minor;
};
constexpr TEntryAge kEntryAges[] = {
    {"IsWow64Process", 5, 1},
    {"GetNativeSystemInfo", 5, 1},
    {"Wow64DisableWow64FsRedirection", 6, 0},
    {"Wow64RevertWow64FsRedirection", 6, 0},
    {"RegDeleteKeyExA", 6, 0},
};

// The user's variables Windows appends to the system's instead of replacing them.
bool IsAppended(std::string_view name) {
  return SameText(name, "Path") || SameText(name, "LibPath") || SameText(name, "Os2LibPath");
}

// Keeps the join in ApplyEnvironmentKey from leaving an empty entry: "C:\Windows;;" comes back as
// "C:\Windows".
std::string ExcludeTrailingSemicolon(std::string s) {
  while (!s.empty() && s.back() == ';') s.pop_back();
  return s;
}

// Applies a key's string values: plain ones first, then expandable ones expanded over what is set by then.
void ApplyEnvironmentKey(const TRegistryStore& store, const std::string& key, TSystemProfile& p, bool appendPaths) {
  const TRegKeyNode* n = store.FindFullName(key);
  if (!n) return;
  for (uint32_t pass : {REG_SZ, REG_EXPAND_SZ})
    for (const TRegValue& v : n->Values()) {
      // Other value types and the key's unnamed default value are skipped. Within a pass the order
      // of the key's values decides, so an expandable value sees just those expandable ones that
      // come before it.
      if (v.Type != pass || v.Name.empty()) continue;
      std::string text = RegDataToCodePage(v.Data);
      // Registry strings are usually stored with their terminator; left in, it would end up in the
      // middle of a joined path.
      if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
      if (pass == REG_EXPAND_SZ) text = ExpandEnvironment(text, p);
      const auto before = p.GetEnvironmentVariable(v.Name);
      // With "C:\Windows;" set before, a user's Path of "D:\bin" gives "C:\Windows;D:\bin". When
      // nothing was set, or the old value is empty, the new text stands alone.
      if (appendPaths && IsAppended(v.Name) && before && !before->empty())
        text = ExcludeTrailingSemicolon(*before) + ";" + text;
      p.SetEnvironmentVariable(v.Name, text);
    }
}

}  // namespace

// Goes through the text once, from left to right. Inserted values are not scanned again, so a
// reference inside a value stays as it is.
std::string ExpandEnvironment(std::string_view text, const TSystemProfile& profile) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('%', i);
    // A missing opening sign is passed on as npos, so the one test below covers both plain text
    // and a lone sign: "100%" comes out unchanged.
    const size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
    if (close == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, open - i));
    // Two signs side by side hold no name, so nothing is looked up and they are kept as text.
    const auto value =
        close > open + 1 ? profile.GetEnvironmentVariable(text.substr(open + 1, close - open - 1)) : std::nullopt;
    if (value) {
      out += *value;
      i = close + 1;
    } else {
      // The closing '%' may open the next reference, as in Windows.
      out.append(text.substr(open, close - open));
      // With NO unset and SystemDrive as C:, "%NO%SystemDrive%" becomes "%NOC:". The position
      // still moves forward, since close lies beyond open.
      i = close;
    }
  }
  return out;
}

TSystemProfile OfflineSystemProfile(const TRegistryStore& store, const TOfflineUser& user, int64_t diskSize,
                                    int64_t diskFree) {
  TSystemProfile p;
  p.PlatformId = VER_PLATFORM_WIN32_NT;
  const auto major = StoredDword(store, kCurrentVersionNT, "CurrentMajorVersionNumber");
  const auto minor = StoredDword(store, kCurrentVersionNT, "CurrentMinorVersionNumber");
  // Both numbers must be there to be used. Windows 10 keeps "6.3" in the CurrentVersion string, so
  // the string is the second choice; "6.1" is split at the dot into 6 and 1.
  if (major && minor) {
    p.MajorVersion = *major;
    p.MinorVersion = *minor;
  } else if (const auto v = StoredString(store, kCurrentVersionNT, "CurrentVersion")) {
    const size_t dot = v->find('.');
    p.MajorVersion = static_cast<uint32_t>(std::strtoul(v->c_str(), nullptr, 10));
    p.MinorVersion =
        dot == std::string::npos ? 0 : static_cast<uint32_t>(std::strtoul(v->c_str() + dot + 1, nullptr, 10));
  }
  p.Win64 = store.FindFullName("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node") != nullptr;
  const bool vistaOrLater = p.MajorVersion >= 6;
  for (const auto& e : kEntryAges) {
    // A 32-bit 5.1 system keeps the two 5.1 entries and lacks the three of 6.0; a 5.0 system lacks
    // all five.
    const bool older = p.MajorVersion < e.Major || (p.MajorVersion == e.Major && p.MinorVersion < e.Minor);
    if (older && !(p.Win64 && p.MajorVersion == 5 && p.MinorVersion == 2)) p.MissingFunctions.push_back(e.Entry);
  }

  // What Windows sets itself before reading any environment key.
  auto set = [&](const char* name, std::string value) { p.SetEnvironmentVariable(name, std::move(value)); };
  // Stored values and fallbacks alike are expanded over the variables set so far, so SystemDrive
  // has to be set before the first call.
  auto expanded = [&](const char* key, const char* name, const std::string& fallback) {
    const auto v = StoredString(store, key, name);
    return v ? ExpandEnvironment(*v, p) : ExpandEnvironment(fallback, p);
  };
  set("SystemDrive", "C:");
  set("SystemRoot", StoredString(store, kCurrentVersionNT, "SystemRoot").value_or("C:\\Windows"));
  // Without stored values, the older branch gives "C:\Documents and Settings\All Users" and the
  // newer one "C:\ProgramData".
  if (vistaOrLater) {
    set("ALLUSERSPROFILE", expanded(kProfileList, "ProgramData", "%SystemDrive%\\ProgramData"));
    set("ProgramData", *p.GetEnvironmentVariable("ALLUSERSPROFILE"));
    set("PUBLIC", expanded(kProfileList, "Public", "%SystemDrive%\\Users\\Public"));
  } else {
    set("ALLUSERSPROFILE",
        IncludeTrailingBackslash(expanded(kProfileList, "ProfilesDirectory", "%SystemDrive%\\Documents and Settings")) +
            StoredString(store, kProfileList, "AllUsersProfile").value_or("All Users"));
  }
  const std::string programFiles = expanded(kCurrentVersion, "ProgramFilesDir", "%SystemDrive%\\Program Files");
  // The fallback builds on the program folder already found, so a moved ProgramFilesDir takes the
  // common files with it.
  const std::string commonFiles = expanded(kCurrentVersion, "CommonFilesDir", programFiles + "\\Common Files");
  if (p.Win64) {
    // A 32-bit process sees the folders of 32-bit programs as ProgramFiles and CommonProgramFiles.
    const std::string x86 = expanded(kCurrentVersion, "ProgramFilesDir (x86)", "%SystemDrive%\\Program Files (x86)");
    const std::string commonX86 = expanded(kCurrentVersion, "CommonFilesDir (x86)", x86 + "\\Common Files");
    set("ProgramFiles", x86);
    set("ProgramFiles(x86)", x86);
    set("ProgramW6432", expanded(kCurrentVersion, "ProgramW6432Dir", programFiles));
    set("CommonProgramFiles", commonX86);
    set("CommonProgramFiles(x86)", commonX86);
    set("CommonProgramW6432", expanded(kCurrentVersion, "CommonW6432Dir", commonFiles));
  } else {
    set("ProgramFiles", programFiles);
    set("CommonProgramFiles", commonFiles);
  }
  // COMPUTERNAME stays unset here when the registry has none. The profile path is cut after its
  // drive: "C:\Users\Bob" gives "C:" and "\Users\Bob".
  if (const auto name = StoredString(store, kComputerName, "ComputerName")) set("COMPUTERNAME", *name);
  set("USERNAME", user.Name);
  set("USERPROFILE", user.ProfilePath);
  set("HOMEDRIVE", user.ProfilePath.substr(0, 2));
  set("HOMEPATH", user.ProfilePath.size() > 2 ? user.ProfilePath.substr(2) : "\\");
  const std::string userKey = "HKEY_USERS\\" + user.Sid;
  const std::string shellFolders =
      userKey + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  const std::string shellFoldersFixed =
      userKey + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  // Tries the expandable key first, then the fixed one, whose text is taken as it stands, then the
  // default for the version. USERPROFILE must be set by now, as the defaults refer to it.
  auto folder = [&](const char* name, const char* vista, const char* xp) {
    if (const auto v = StoredString(store, shellFolders, name)) return ExpandEnvironment(*v, p);
    if (const auto v = StoredString(store, shellFoldersFixed, name)) return *v;
    return ExpandEnvironment(vistaOrLater ? vista : xp, p);
  };
  set("APPDATA", folder("AppData", "%USERPROFILE%\\AppData\\Roaming", "%USERPROFILE%\\Application Data"));
  if (vistaOrLater || p.Win64)
    set("LOCALAPPDATA",
        folder("Local AppData", "%USERPROFILE%\\AppData\\Local", "%USERPROFILE%\\Local Settings\\Application Data"));

  // Later keys win over earlier ones and over the variables set above. Just the user's Environment
  // key adds to the path lists; Volatile Environment replaces even those.
  ApplyEnvironmentKey(store, kSystemEnvironment, p, false);
  ApplyEnvironmentKey(store, userKey + "\\Environment", p, true);
  ApplyEnvironmentKey(store, userKey + "\\Volatile Environment", p, false);

  // Read after the environment keys, so a SystemRoot set there counts. The variable was set above,
  // so there is a value to take.
  p.SystemDirectory = IncludeTrailingBackslash(*p.GetEnvironmentVariable("SystemRoot")) + "system32";
  TDriveInfo c;
  c.Root = "C:\\";
  c.Type = DRIVE_FIXED;
  c.FileSystem = "NTFS";
  c.Size = diskSize;
  c.Free = diskFree;
  p.Drives.push_back(c);
  return p;
}

}  // namespace platform
