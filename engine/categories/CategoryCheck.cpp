// What every category check shares: its registry objects, the string-typed default, the lone-default rule,
// the path check, progress and findings.
#include "engine/categories/CategoryCheck.h"

#include "platform/text/Text.h"

namespace engine {

using platform::TStringList;

// Gives the category checks their means of reading the registry and raising results, while the
// run's state stays in the scan object behind FScan. A walk takes its names from ListEntries and
// raises each entry's progress through EntryProgress; the entry's code then reads string values,
// tests them with PathFails and passes findings to Report. The reading helpers work on the
// registry object the caller hands in, and some change its root or open key, so the order of calls
// on one object matters.
std::unique_ptr<sysinfo::TRegistryEx> TCategoryCheck::NewRegistry() const {
  return std::make_unique<sysinfo::TRegistryEx>(SystemInfo().RegAccess(), SystemInfo().IsWin64());
}

bool TCategoryCheck::StringDefault(sysinfo::TRegistryEx& registry, std::string& text) {
  return StringValue(registry, "", text);
}

// The type is tested before the read, so numbers and binary data never reach ReadString. On false,
// text keeps whatever it held before, so callers must test the result before they use it.
bool TCategoryCheck::StringValue(sysinfo::TRegistryEx& registry, const std::string& name, std::string& text) {
  const platform::TRegDataType t = registry.GetDataType(name);
  if (t != platform::rdString && t != platform::rdExpandString) return false;
  text = registry.ReadString(name);
  return true;
}

// The root set here stays set on the caller's object after the key is closed, and entry code that
// opens keys by full path relies on that. A key that does not open gives an empty list, so a walk
// over it simply has no entries.
TStringList TCategoryCheck::SubkeyNamesOf(sysinfo::TRegistryEx& registry, uint32_t rootKey, const std::string& key) {
  registry.SetRootKey(rootKey);
  TStringList names;
  if (registry.OpenKey(key, false)) registry.GetKeyNames(names);
  registry.CloseKey();
  return names;
}

void TCategoryCheck::ValueNames(sysinfo::TRegistryEx& registry, TStringList& names) {
  registry.GetValueNames(names);
  if (names.Count() == 1 && names[0].empty()) names.Clear();
}

bool TCategoryCheck::PathFails(const std::string& text) const {
  return !FScan.IsValidPath(text, false, TCheckMode::Full);
}

void TCategoryCheck::RaiseProgress(TScanType category, int32_t index, int32_t count, int32_t base, int32_t span,
                                   const std::string& text) {
  // The cast to double keeps small shares from being cut to zero. With base 64 and span 16, index
  // 3 of 8 gives 16 * 4 / 8 + 64 = 72. The count must not be zero; WalkNames calls this only from
  // inside its loop, where it is at least 1.
  const double current = static_cast<double>(span) * (index + 1) / count + base;
  FScan.DoScanProgress(category, static_cast<int32_t>(platform::Round(current)), FScan.TotalProgress(), text);
}

std::string TCategoryCheck::EntryText(const std::string& keyPath, const std::string& entry) {
  return KeyText(keyPath) + "\\" + entry;
}

std::string TCategoryCheck::KeyText(const std::string& keyPath) {
  return keyPath.empty() || keyPath[0] != '\\' ? keyPath : keyPath.substr(1);
}

void TCategoryCheck::Report(TScanType category, uint32_t rootKey, const std::string& keyName,
                            const std::string& valueName, const std::string& data, TReasonType reason,
                            TErrorType errorType, const std::string& extra) {
  FScan.DoScanFound(category,
                    FScan.GetFoundRec(rootKey, platform::ToWide(keyName), platform::ToWide(valueName),
                                      platform::ToWide(data), reason, atDelete, errorType, extra),
                    FScan.FData);
}

bool TCategoryCheck::ListEntries(sysinfo::TRegistryEx& registry, TListing listing, uint32_t rootKey,
                                 const std::string& keyPath, TStringList& names) {
  switch (listing) {
    case TListing::Subkeys:
      names = SubkeyNamesOf(registry, rootKey, keyPath);
      return true;
    case TListing::SortedSubkeys:
      names = SubkeyNamesOf(registry, rootKey, keyPath);
      names.Sort();
      return true;
    case TListing::ValueNames:
    case TListing::OpenValueNames:
    case TListing::AllValueNames:
      break;
  }
  registry.SetRootKey(rootKey);
  if (!registry.OpenKey(keyPath, false)) return false;
  if (listing == TListing::AllValueNames)
    registry.GetValueNames(names);
  else
    ValueNames(registry, names);
  // Only ValueNames closes here. For the two other value listings the key stays open for the
  // entries, and Walk closes it once they are done.
  if (listing == TListing::ValueNames) registry.CloseKey();
  return true;
}

void TCategoryCheck::EntryProgress(const TWalkShape& shape, int32_t index, int32_t count, int32_t base, int32_t span,
                                   const std::string& keyPath, const std::string& name) {
  switch (shape.Text) {
    case TEntryText::KeyAndName:
      RaiseProgress(shape.Category, index, count, base, span, EntryText(keyPath, name));
      return;
    case TEntryText::Key:
      RaiseProgress(shape.Category, index, count, base, span, KeyText(keyPath));
      return;
    case TEntryText::Name:
      RaiseProgress(shape.Category, index, count, base, span, name);
      return;
  }
}

bool TCategoryCheck::BrokenIdListed(const std::string& id) const {
  // The empty test is needed because find would locate an empty identifier in any text and so call
  // it broken.
  return !id.empty() && FScan.FBrokenIds->Text().find(id) != std::string::npos;
}

}  // namespace engine
