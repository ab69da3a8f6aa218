// What every category check shares: its registry objects, the string-typed default, the lone-default rule,
// the path check, progress and findings.
#include "engine/RegistryScanner.h"

#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

using platform::TStringList;

// Offers the scan's own member functions for reading string values, listing names, raising
// progress and reporting findings. StringValue and ValueNames work on the key the caller has open,
// whereas SubkeyNamesOf sets the root and opens and closes the key itself. Results leave through
// DoScanProgress and DoScanFound, the latter with FData passed along.
std::unique_ptr<sysinfo::TRegistryEx> TRegistryScan::NewRegistry() const {
  return std::make_unique<sysinfo::TRegistryEx>(FSystemInfo->RegAccess(), FSystemInfo->IsWin64());
}

bool TRegistryScan::StringDefault(sysinfo::TRegistryEx& registry, std::string& text) {
  return StringValue(registry, "", text);
}

bool TRegistryScan::StringValue(sysinfo::TRegistryEx& registry, const std::string& name, std::string& text) {
  const platform::TRegDataType t = registry.GetDataType(name);
  if (t != platform::rdString && t != platform::rdExpandString) return false;
  text = registry.ReadString(name);
  return true;
}

// Replaces the object's root and open key, so a caller that was reading another key through it
// must open that key again.
TStringList TRegistryScan::SubkeyNamesOf(sysinfo::TRegistryEx& registry, uint32_t rootKey, const std::string& key) {
  registry.SetRootKey(rootKey);
  TStringList names;
  if (registry.OpenKey(key, false)) registry.GetKeyNames(names);
  registry.CloseKey();
  return names;
}

void TRegistryScan::ValueNames(sysinfo::TRegistryEx& registry, TStringList& names) {
  registry.GetValueNames(names);
  if (names.Count() == 1 && names[0].empty()) names.Clear();
}

bool TRegistryScan::PathFails(const std::string& text) const { return !IsValidPath(text, false, 0); }

void TRegistryScan::RaiseProgress(TScanType category, int32_t index, int32_t count, int32_t base, int32_t span,
                                  const std::string& text) {
  // The division is done in floating point and rounded afterwards: base 16, span 16, index 0 of 4
  // gives 16 * 1 / 4 + 16 = 20, and the last entry reaches base plus span, 32.
  const double current = static_cast<double>(span) * (index + 1) / count + base;
  DoScanProgress(category, static_cast<int32_t>(platform::Round(current)), TotalProgress(), text);
}

std::string TRegistryScan::EntryText(const std::string& keyPath, const std::string& entry) {
  return KeyText(keyPath) + "\\" + entry;
}

std::string TRegistryScan::KeyText(const std::string& keyPath) {
  // Drops one leading backslash at most, so "\CLSID" becomes "CLSID", and an empty path is
  // returned as it is.
  return keyPath.empty() || keyPath[0] != '\\' ? keyPath : keyPath.substr(1);
}

void TRegistryScan::Report(TScanType category, uint32_t rootKey, const std::string& keyName,
                           const std::string& valueName, const std::string& data, TReasonType reason,
                           TErrorType errorType, const std::string& extra) {
  // The action is always atDelete; callers choose only the reason, the error type and the extra
  // text.
  DoScanFound(category,
              GetFoundRec(rootKey, platform::ToWide(keyName), platform::ToWide(valueName), platform::ToWide(data),
                          reason, atDelete, errorType, extra),
              FData);
}

bool TRegistryScan::BrokenIdListed(const std::string& id) const {
  return !id.empty() && FBrokenIds->Text().find(id) != std::string::npos;
}

}  // namespace engine
