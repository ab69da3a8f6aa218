// Construction, properties, root key conversions and progress of the registry file component.
#include "regfiles/RegistryComponent.h"

#include "platform/registry/RegistryStore.h"

namespace regfiles {

using platform::HKEY;

namespace {
// Each conversion scans the table from the top and returns the first match, so a root or key may
// appear only once.
struct TRootKeyEntry {
  TRootKeys Root;
  HKEY Key;
};
// The one table behind the three conversions; the names are the platform's.
constexpr TRootKeyEntry kRootKeys[] = {
    {rkHKEY_CLASSES_ROOT, platform::HKEY_CLASSES_ROOT},     {rkHKEY_CURRENT_USER, platform::HKEY_CURRENT_USER},
    {rkHKEY_LOCAL_MACHINE, platform::HKEY_LOCAL_MACHINE},   {rkHKEY_USERS, platform::HKEY_USERS},
    {rkHKEY_CURRENT_CONFIG, platform::HKEY_CURRENT_CONFIG}, {rkHKEY_DYN_DATA, platform::HKEY_DYN_DATA},
};
}  // namespace

TIORegistryEx::TIORegistryEx(platform::TComponent* AOwner) : TIORegistryEx(AOwner, nullptr) {}

// A passed ASystemInfo is borrowed, not owned: only the raw pointer is kept, and the caller must
// keep the object alive while the component uses it.
TIORegistryEx::TIORegistryEx(platform::TComponent* /*AOwner*/, sysinfo::TSystemInfoEx* ASystemInfo) {
  // Without system information the component would have no registry object or lists at all, so it makes
  // its own, as the first form does.
  if (ASystemInfo == nullptr) {
    FOwnSystemInfo = std::make_unique<sysinfo::TSystemInfoEx>();
    ASystemInfo = FOwnSystemInfo.get();
  }
  FSystemInfo = ASystemInfo;
  // Must come after FSystemInfo is set, because InitVar dereferences it to build the registry
  // object.
  InitVar();
}

TIORegistryEx::~TIORegistryEx() {
  FRegistryData.reset();
  FNewKeyList.reset();
  FDeletedKeyList.reset();
  FExistingKeyList.reset();
  // Released before FOwnSystemInfo, since it was built from the registry access that object
  // supplied.
  FRegistry.reset();
  FOwnSystemInfo.reset();
}

void TIORegistryEx::InitVar() {
  FRegistry = std::make_unique<sysinfo::TRegistryEx>(FSystemInfo->RegAccess(), FSystemInfo->IsWin64());
  FRegistryData = std::make_unique<platform::TStringList>();
  FNewKeyList = std::make_unique<platform::TStringList>();
  FDeletedKeyList = std::make_unique<platform::TStringList>();
  FExistingKeyList = std::make_unique<platform::TStringList>();
  FRegHeader = "REGEDIT4";
  FDataNameValueDelim = '=';
  FStringStartEndChar = '"';
  // The compare recognises a key line by this first character alone; such a line or an empty one
  // ends the section before it.
  FRootStart = '[';
  FRootEnd = ']';
  FKeyLevelDelim = '\\';
  FFileName = "RegistryDump.reg";
  FRootKey = rkHKEY_CURRENT_USER;
  FHexIntPrefix = "dword:";
  FBinaryPrefix = "hex:";
  FIncludeSubKeys = true;
  FKeyToGet.clear();
  FExportDestination = eiFile;
  FImportSource = eiFile;
  // Both prefixes are padded to ten characters, so added and removed lines align in the list of
  // changed keys.
  FAddedPrefix = "Added   : ";
  FRemovedPrefix = "Removed : ";
  OnProgressChange = nullptr;
}

void TIORegistryEx::SetRegHeader(const std::string& Value) {
  if (Value != FRegHeader) FRegHeader = Value;
}

void TIORegistryEx::SetFileName(const std::string& Value) {
  if (Value != FFileName) FFileName = Value;
}

void TIORegistryEx::SetHexIntPrefix(const std::string& Value) {
  if (Value != FHexIntPrefix) FHexIntPrefix = Value;
}

void TIORegistryEx::SetBinaryPrefix(const std::string& Value) {
  if (Value != FBinaryPrefix) FBinaryPrefix = Value;
}

void TIORegistryEx::SetIncludeSubKeys(bool Value) {
  if (Value != FIncludeSubKeys) FIncludeSubKeys = Value;
}

// Takes ownership of value and destroys the old list, so pointers to that one become invalid. Null
// gives a fresh empty list, which lets the compare use its result lists without null checks.
void TIORegistryEx::Replace(std::unique_ptr<platform::TStringList>& list,
                            std::unique_ptr<platform::TStringList> value) {
  list = value ? std::move(value) : std::make_unique<platform::TStringList>();
}

std::string TIORegistryEx::_ExtractRootKey(TRootKeys ARoot) const {
  for (const auto& r : kRootKeys)
    if (r.Root == ARoot) return platform::RootKeyName(r.Key);
  // A root outside the table gives an empty string, whereas the two conversions below fall back to
  // the current user key.
  return {};
}

HKEY TIORegistryEx::_GetHKEYKey(const std::string& AName) const {
  // Letter case counts here, unlike the registry's own name matching.
  for (const auto& r : kRootKeys)
    if (platform::RootKeyName(r.Key) == AName) return r.Key;
  // An unknown name and one in the wrong case both end here, so a caller cannot tell them from a
  // real match for this key.
  return platform::HKEY_CURRENT_USER;
}

std::string TIORegistryEx::_GetHKEYKeyAsString(HKEY AKey) const {
  for (const auto& r : kRootKeys)
    if (r.Key == AKey) return platform::RootKeyName(r.Key);
  return platform::RootKeyName(platform::HKEY_CURRENT_USER);
}

// The event takes progress before level, the reverse of this method: the compare's call (7, 1, 7,
// 4) reaches the handler as progress 1, level 7, maximum progress 4, maximum level 7.
void TIORegistryEx::_UpdateProgress(uint32_t ALevel, uint32_t AProgress, uint32_t AMaxLevel, uint32_t AMaxProgress) {
  if (OnProgressChange) OnProgressChange(this, AProgress, ALevel, AMaxProgress, AMaxLevel);
}

}  // namespace regfiles
