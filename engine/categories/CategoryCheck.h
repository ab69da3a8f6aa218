// What every category check shares: the run's state it reads, its registry objects, the string-typed default,
// the lone-default rule, the path check, progress and findings. Each category group derives its check from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/RegistryScanner.h"
#include "platform/text/StringList.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

class TCategoryCheck {
 public:
  explicit TCategoryCheck(TRegistryScan& scan) : FScan(scan) {}

 protected:
  TRegistryScan& FScan;

  // The run's registry object, system information and abort flag.
  sysinfo::TRegistryEx& Registry() const { return *FScan.FRegistry; }
  const sysinfo::TSystemInfoEx& SystemInfo() const { return *FScan.FSystemInfo; }
  bool Aborted() const { return FScan.FAborted; }
  // A registry object of a check's own, with the run's access mask and view.
  std::unique_ptr<sysinfo::TRegistryEx> NewRegistry() const;

  // The key's default value is a string or expandable string; its text is then read into text.
  static bool StringDefault(sysinfo::TRegistryEx& registry, std::string& text);
  // The same for the open key's value of that name; a missing value is of no type.
  static bool StringValue(sysinfo::TRegistryEx& registry, const std::string& name, std::string& text);
  // The subkey names of a key opened from root (none when it does not open); the key is closed again.
  static platform::TStringList SubkeyNamesOf(sysinfo::TRegistryEx& registry, uint32_t rootKey, const std::string& key);
  // The value names of the open key, with the default value alone counting as no names.
  static void ValueNames(sysinfo::TRegistryEx& registry, platform::TStringList& names);

  // The path check of the category scans: the text names something that is not there.
  bool PathFails(const std::string& text) const;
  // Progress for entry index of count in a walk with base and span.
  void RaiseProgress(TScanType category, int32_t index, int32_t count, int32_t base, int32_t span,
                     const std::string& text);
  // A walk's progress text: the key path without its leading backslash, a backslash, the entry name.
  static std::string EntryText(const std::string& keyPath, const std::string& entry);
  // The key path without its leading backslash: the text of walks over one key's values.
  static std::string KeyText(const std::string& keyPath);
  void Report(TScanType category, uint32_t rootKey, const std::string& keyName, const std::string& valueName,
              const std::string& data, TReasonType reason, TErrorType errorType = etKeyDelete,
              const std::string& extra = std::string());

  // The broken-identifier list: appended by the custom controls scan, read by it and the file associations
  // scan; an identifier is listed when it occurs in the list's text (case-sensitive substring).
  void AddBrokenId(const std::string& id) { FScan.FBrokenIds->Add(id); }
  bool BrokenIdListed(const std::string& id) const;
};

}  // namespace engine
