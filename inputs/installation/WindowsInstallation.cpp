// Finding and mounting the hives of an offline Windows installation.
#include "inputs/installation/WindowsInstallation.h"

#include <optional>

#include "inputs/hives/BootLinks.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/hives/StoredValues.h"
#include "inputs/installation/InstallationFiles.h"
#include "platform/Exception.h"
#include "platform/Machine.h"
#include "platform/files/FileSystem.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

constexpr const char* kProfileList = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

struct TMachineHive {
  const char* Mount;
  const char* File;
};
constexpr TMachineHive kMachineHives[] = {
    {"HKEY_LOCAL_MACHINE\\SOFTWARE", "SOFTWARE"},
    {"HKEY_LOCAL_MACHINE\\SYSTEM", "SYSTEM"},
    {"HKEY_USERS\\.DEFAULT", "DEFAULT"},
};
// Where a profile keeps its classes hive: Vista and later, then XP.
constexpr const char* kUserClassesPlaces[] = {
    "AppData\\Local\\Microsoft\\Windows\\UsrClass.dat",
    "Local Settings\\Application Data\\Microsoft\\Windows\\UsrClass.dat",
};

struct TCandidate {
  TOfflineUser User;
  std::optional<std::string> NtUser, UsrClass;  // where the installation's files have them
  uint64_t LastUsed = 0;
  std::string Problem;
};

class TLoader {
 public:
  explicit TLoader(const IInstallationFiles& files) : FRoot(files.Name()), FFiles(files) {}

  std::string Need(const std::string& windowsRelative) const {
    const auto path = FFiles.Find(WindowsPathComponents(windowsRelative));
    if (!path) throw EInputError(FRoot, 0, "no " + windowsRelative + " in this Windows folder");
    return *path;
  }

  // The profile folder on drive C: where the installation's files have it, or a reason it is not there.
  std::optional<std::string> ProfileFolder(const std::string& profilePath, std::string& problem) const {
    if (profilePath.size() < 2 || !SameText(profilePath.substr(0, 2), "C:")) {
      problem = "profile folder " + profilePath + " is not on drive C:";
      return std::nullopt;
    }
    auto path = FFiles.Find(WindowsPathComponents(profilePath.substr(2)));
    if (!path) problem = "no profile folder " + profilePath;
    return path;
  }

  std::optional<std::string> File(const std::string& profilePath, const char* relative) const {
    return FFiles.Find(WindowsPathComponents(profilePath.substr(2) + "\\" + relative));
  }

  std::vector<TCandidate> Profiles(const TRegistryStore& store) const {
    const TRegKeyNode* list = store.FindFullName(kProfileList);
    if (!list)
      throw EInputError(FRoot, 0, "the SOFTWARE hive has no Microsoft\\Windows NT\\CurrentVersion\\ProfileList");
    TSystemProfile base;
    base.SetEnvironmentVariable("SystemDrive", "C:");
    base.SetEnvironmentVariable(
        "SystemRoot",
        StoredString(store, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot")
            .value_or("C:\\Windows"));
    base.SetEnvironmentVariable("windir", *base.GetEnvironmentVariable("SystemRoot"));
    std::vector<TCandidate> out;
    for (const auto& sub : list->Subkeys()) {
      const std::string key = std::string(kProfileList) + "\\" + sub->Name();
      const auto image = StoredString(store, key, "ProfileImagePath");
      if (!image) continue;
      TCandidate c;
      c.User.Sid = sub->Name();
      c.User.ProfilePath = ExcludeTrailingBackslash(ExpandEnvironment(*image, base));
      const size_t slash = c.User.ProfilePath.rfind('\\');
      c.User.Name = slash == std::string::npos ? c.User.ProfilePath : c.User.ProfilePath.substr(slash + 1);
      if (ProfileFolder(c.User.ProfilePath, c.Problem)) {
        c.NtUser = File(c.User.ProfilePath, "NTUSER.DAT");
        for (const char* place : kUserClassesPlaces)
          if (!c.UsrClass) c.UsrClass = File(c.User.ProfilePath, place);
        if (!c.NtUser) c.Problem = "no NTUSER.DAT in " + c.User.ProfilePath;
      }
      // Windows records each load and unload as a file time split in two.
      for (const char* pair : {"LocalProfileLoadTime", "LocalProfileUnloadTime", "ProfileLoadTime"}) {
        const auto high = StoredDword(store, key, std::string(pair) + "High");
        const auto low = StoredDword(store, key, std::string(pair) + "Low");
        if (high && low) c.LastUsed = std::max(c.LastUsed, (static_cast<uint64_t>(*high) << 32) | *low);
      }
      out.push_back(std::move(c));
    }
    return out;
  }

 private:
  const std::string& FRoot;
  const IInstallationFiles& FFiles;
};

bool IsInteractiveUser(const std::string& sid) { return StartsText("S-1-5-21-", sid); }

}  // namespace

TWindowsInstallation LoadWindowsInstallation(TMachine& machine, const std::string& root, const std::string& userName) {
  return LoadWindowsInstallation(machine, THostInstallationFiles(root), userName);
}

TWindowsInstallation LoadWindowsInstallation(TMachine& machine, const IInstallationFiles& source,
                                             const std::string& userName) {
  const std::string& root = source.Name();
  TFileSystem files;
  files.Mount('C', source.Drive());
  const TLoader loader(source);
  TRegistryStore store;
  std::vector<THiveInfo> hives;
  for (const auto& h : kMachineHives)
    hives.push_back(
        source.MountHiveFile(store, h.Mount, loader.Need(std::string("Windows\\System32\\config\\") + h.File)));

  const std::vector<TCandidate> profiles = loader.Profiles(store);
  const TCandidate* current = nullptr;
  if (!userName.empty()) {
    for (const auto& c : profiles)
      if (SameText(c.User.Name, userName) || SameText(c.User.Sid, userName)) current = &c;
    if (!current) {
      std::string names;
      for (const auto& c : profiles)
        if (IsInteractiveUser(c.User.Sid)) names += (names.empty() ? "" : ", ") + c.User.Name;
      throw EInputError(
          root, 0, "no user profile named '" + userName + "' (profiles: " + (names.empty() ? "none" : names) + ")");
    }
  }
  TWindowsInstallation result;
  result.Root = root;
  std::vector<int64_t> stamps(profiles.size(), 0);
  for (size_t i = 0; i < profiles.size(); ++i) {
    const TCandidate& c = profiles[i];
    const bool chosen = current == &c;
    if (chosen && !c.NtUser) throw EInputError(root, 0, c.Problem);
    if (chosen && !c.UsrClass)
      throw EInputError(root, 0, "no UsrClass.dat in " + c.User.ProfilePath + "\\" + kUserClassesPlaces[0]);
    if (!c.NtUser) {
      if (IsInteractiveUser(c.User.Sid)) result.Skipped.push_back(c.User.Sid + ": " + c.Problem);
      continue;
    }
    const std::string userKey = "HKEY_USERS\\" + c.User.Sid;
    hives.push_back(source.MountHiveFile(store, userKey, *c.NtUser));
    stamps[i] = hives.back().LastModified;
    if (c.UsrClass) {
      hives.push_back(source.MountHiveFile(store, userKey + "_Classes", *c.UsrClass));
      const TRegKeyNode* software = store.FindFullName(userKey + "\\Software");
      const TRegKeyNode* classes = software ? software->FindSubkey("Classes") : nullptr;
      if (!classes || !classes->LinkTarget().empty() || (classes->Subkeys().empty() && classes->Values().empty()))
        store.MakeLink(userKey + "\\Software\\Classes", userKey + "_Classes");
    }
    result.Users.push_back(c.User);
  }
  // Without a name, the most recently used profile; a profile without load times falls back to its
  // hive's own time stamp.
  if (!current) {
    uint64_t best = 0;
    for (size_t i = 0; i < profiles.size(); ++i) {
      const TCandidate& c = profiles[i];
      if (!c.NtUser || !c.UsrClass || !IsInteractiveUser(c.User.Sid)) continue;
      const uint64_t used = c.LastUsed ? c.LastUsed : static_cast<uint64_t>(stamps[i]);
      if (!current || used > best) {
        current = &c;
        best = used;
      }
    }
    if (!current) throw EInputError(root, 0, "no user profile with both NTUSER.DAT and UsrClass.dat");
  }
  result.CurrentUser = current->User;
  result.Hives = std::move(hives);
  store.MakeLink("HKEY_CURRENT_USER", "HKEY_USERS\\" + current->User.Sid);
  ApplyBootLinks(store);

  const auto [size, free] = source.Space();
  TSystemProfile profile = OfflineSystemProfile(store, current->User, size, free);
  // Everything read: only now does the machine change.
  machine.Registry = std::move(store);
  machine.Files = std::move(files);
  machine.ApplyProfile(std::move(profile));
  return result;
}

std::vector<std::string> WindowsPathComponents(std::string_view windowsPath) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= windowsPath.size()) {
    size_t end = windowsPath.find('\\', start);
    if (end == std::string_view::npos) end = windowsPath.size();
    if (end > start) out.push_back(UpperCase(windowsPath.substr(start, end - start)));
    start = end + 1;
  }
  return out;
}

}  // namespace platform
