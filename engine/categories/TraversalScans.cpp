// Registry traversal scans: files and folders of a whole root, and the integrity of the shell folders.
#include "engine/KeyPaths.h"
#include "engine/ScanResources.h"
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "platform/threads/ThreadScratch.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

using platform::TStringList;

namespace {
// The key path after its first backslash: what a walk shows as it reads a key's values.
std::string PathText(const std::string& keyPath) { return GetRight("\\", keyPath); }

bool IsStringType(platform::TRegDataType t) { return t == platform::rdString || t == platform::rdExpandString; }

// The skip test: an entry anywhere in the full name (root name and key path) skips the key and everything
// below it, letters compared without regard to case. An empty entry matches nothing, as an empty search
// text finds nothing. The full name is built in one buffer reused for every key of the walk.
bool Skipped(const TStringList& skipList, uint32_t rootKey, const std::string& keyPath) {
  const platform::TScratchText fullName;
  fullName->assign(RootKeyToString(rootKey)).append(keyPath);
  for (const std::string& entry : skipList)
    if (!entry.empty() && platform::ContainsText(*fullName, entry)) return true;
  return false;
}

constexpr TWalkRow kIntegrityWalks[] = {
    {TWin64::Any, platform::HKEY_CURRENT_USER,
     "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0, 50},
    {TWin64::Any, platform::HKEY_CURRENT_USER,
     "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 50, 50},
};
// Every value the key lists is judged, its default too, as the whole-tree walk judges them.
constexpr TWalkShape kIntegrityShape{stRegistryIntegrity, TListing::AllValueNames};

// The files-and-folders walk of a whole root, and the shell folders' integrity.
class TTraversalCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanFileFolder(TScanType category, uint32_t rootKey);
  void TraversalRegistry(TScanType category, sysinfo::TRegistryEx& registry, uint32_t rootKey,
                         const std::string& keyPath, const TStringList* skipList, int32_t currentProgress);
  void ScanIntegrity();
};
}  // namespace

void TTraversalCheck::ScanFileFolder(TScanType category, uint32_t rootKey) {
  const std::unique_ptr<sysinfo::TRegistryEx> registry = NewRegistry();
  TStringList skipList;
  skipList.AddStrings(FScan.Resources()->ExcludesFF());
  if (SystemInfo().IsWin64()) skipList.AddStrings(FScan.Resources()->ExcludesFF64());
  skipList.Sort();
  registry->SetRootKey(rootKey);
  if (rootKey == platform::HKEY_USERS) {
    TStringList profiles;
    if (registry->OpenKey("\\", false)) registry->GetKeyNames(profiles);
    const int32_t n = profiles.Count();
    for (int32_t k = 1; k <= n && !Aborted(); ++k)
      TraversalRegistry(category, *registry, rootKey, "\\" + profiles[k - 1], &skipList,
                        static_cast<int32_t>(platform::Round(k * 100.0 / n)));
    registry->CloseKey();
    return;
  }
  TraversalRegistry(category, *registry, rootKey, "", &skipList, 100);
}

void TTraversalCheck::TraversalRegistry(TScanType category, sysinfo::TRegistryEx& registry, uint32_t rootKey,
                                        const std::string& keyPath, const TStringList* skipList,
                                        int32_t currentProgress) {
  if (skipList && !keyPath.empty() && Skipped(*skipList, rootKey, keyPath)) return;
  if (!registry.OpenKey(keyPath.empty() ? "\\" : keyPath, false)) return;

  TStringList names;
  registry.GetValueNames(names);
  const std::string progressText = PathText(keyPath);
  for (const std::string& name : names) {
    if (Aborted()) break;
    FScan.DoScanProgress(category, currentProgress, FScan.TotalProgress(), progressText);
    if (!IsStringType(registry.GetDataType(name))) continue;
    const std::string text = registry.ReadString(name);
    if (FScan.IsValidPath(text, true, TCheckMode::Full)) continue;
    Report(category, rootKey, keyPath, name, text, rtMissingFileOrFolder, etValueNameDelete);
  }

  registry.GetKeyNames(names);
  registry.CloseKey();
  // The system hive's control sets are seen through the one Windows uses.
  if (platform::LowerCase(PathText(keyPath)) == "system") {
    names.Clear();
    names.Add("CurrentControlSet");
  }
  for (const std::string& name : names) {
    if (Aborted()) break;
    if (SystemInfo().WinVersion() == "2000" && platform::SameText(name, "wow6432node")) break;
    TraversalRegistry(category, registry, rootKey, keyPath + "\\" + name, skipList, currentProgress);
  }
}

void TTraversalCheck::ScanIntegrity() {
  ForEachWalk(kIntegrityWalks, [&](const TWalkRow& walk) {
    Walk(Registry(), kIntegrityShape, walk, [&](const TWalkEntry& entry) {
      if (!IsStringType(Registry().GetDataType(entry.Name))) return;
      const std::string text = Registry().ReadString(entry.Name);
      if (FScan.IsValidPath(text, false, TCheckMode::Full)) return;
      Report(stRegistryIntegrity, walk.Root, walk.KeyPath, entry.Name, text, rtEntryMissingFolder, etValueNameDelete);
    });
  });
}

void TRegistryScan::ScanFileFolder(TScanType category, uint32_t rootKey) {
  TTraversalCheck(*this).ScanFileFolder(category, rootKey);
}

void TRegistryScan::TraversalRegistry(TScanType category, sysinfo::TRegistryEx& registry, uint32_t rootKey,
                                      const std::string& keyPath, const TStringList* skipList,
                                      int32_t currentProgress) {
  TTraversalCheck(*this).TraversalRegistry(category, registry, rootKey, keyPath, skipList, currentProgress);
}

void TRegistryScan::ScanIntegrity() { TTraversalCheck(*this).ScanIntegrity(); }

}  // namespace engine
