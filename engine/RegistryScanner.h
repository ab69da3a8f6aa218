// TRegistryScan: runs scan categories one after the other and hands every finding to the host's events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ScanTypes.h"
#include "platform/text/StringList.h"

namespace sysinfo {
class TRegistryEx;
class TSystemInfoEx;
}  // namespace sysinfo

namespace engine {

class TScanResources;

class TRegistryScan {
 public:
  explicit TRegistryScan(void* owner = nullptr);
  virtual ~TRegistryScan();
  TRegistryScan(const TRegistryScan&) = delete;
  TRegistryScan& operator=(const TRegistryScan&) = delete;

  // Runs the categories in array order on the calling thread.
  void Scan(TScanTypeArr categories, sysinfo::TSystemInfoEx* systemInfo, TScanResources* resources);
  // Runs one category with the state of the current run. Virtual only so that a host or test can wrap the
  // step a run takes for each category.
  virtual void Scan(TScanType category);
  void Abort() { FAborted = true; }

  TScanOptions ScanOptions() const { return FScanOptions; }
  void SetScanOptions(TScanOptions value);
  void* Data() const { return FData; }
  void SetData(void* value) { FData = value; }
  bool Aborted() const { return FAborted; }
  void SetAborted(bool value);
  bool Scanning() const { return FScanning; }
  void* Owner() const { return FOwner; }

  // The run's state, for hosts and tests.
  sysinfo::TRegistryEx* Registry() const { return FRegistry.get(); }
  sysinfo::TSystemInfoEx* SystemInfo() const { return FSystemInfo; }
  TScanResources* Resources() const { return FResources; }
  int32_t ScanCount() const { return FScanCount; }
  int32_t ScanIndex() const { return FScanIndex; }
  const platform::TStringList& BrokenIds() const { return *FBrokenIds; }

  TScanNotifyEvent OnScanBegin;
  TScanProgressEvent OnScanProgress;
  TScanNotifyEvent OnScanEnd;
  TScanFoundEvent OnScanFound;
  TScanNotifyEvent OnScanAbort;

  void DoScanBegin(TScanType category, void* data);
  void DoScanEnd(TScanType category, void* data);
  void DoScanAbort(TScanType category, void* data);
  void DoScanProgress(TScanType category, int32_t currentProgress, int32_t totalProgress, const std::string& text);
  void DoScanFound(TScanType category, const TFoundRec& foundRec, void* data);
  TFoundRec GetFoundRec(uint32_t rootKey, const std::u16string& keyName, const std::u16string& valueName,
                        const std::u16string& data, TReasonType reason, TActionType action, TErrorType errorType,
                        const std::string& extra) const;
  // Round(FScanIndex * 100 / FScanCount): the total progress every category reports.
  int32_t TotalProgress() const;

  // --- Exclusions ---
  // Whether a finding is covered by the exclusion list of the current or last run's resources; false
  // when the scanner holds none. For the host's filtering; no scan calls it.
  bool IsExclude(uint32_t rootKey, const std::u16string& keyName, const std::u16string& valueName,
                 const std::u16string& data) const;

  // --- Path expansion and file validation ---
  // Every category check judges the paths it finds here. Text is single-byte, positions 1-based, searches
  // exact unless a step says otherwise. They read the run's system information; without one nothing can be
  // judged, so paths count as valid and nothing expands.
  std::string GetExpandPath(const std::string& path) const;
  // mode 0 runs the preparatory steps (expansion, unjudgeable shapes, rundll32 lines); any other mode skips them.
  bool IsValidPath(const std::string& path, bool bareName, int32_t mode) const;
  bool HandleRundll32(std::string_view path, bool bareName) const;
  // A full path that may carry arguments.
  bool IsValidFile(std::string_view path) const;
  // A text without drive, searched on the search path.
  bool IsValidFile(std::string_view path, bool bareName) const;
  bool SearchSysPaths(std::string_view name, const platform::TStringList& folders) const;
  bool FileDirectoryExists(std::string_view path, bool filesOnly) const;
  // Also looks with redirection off and in the other program-files folder on 64-bit systems.
  bool FileDirectoryExistsWow64(std::string_view path, bool filesOnly) const;
  // FileDirectoryExistsWow64(folder + a leading part of name, false) for any leading part, shortest first.
  bool AnyLeadingPartExistsWow64(std::string_view folder, std::string_view name) const;
  std::string RemoveCommonSeparator(const std::string& text) const;
  // Whether the key has no values and, when recursive, no subkey with any; false when it does not open.
  bool IsEmpty(uint32_t rootKey, const std::u16string& key, bool recursive);

  // --- Whole-tree walks ---
  // Examines one key and, recursively, everything below it (the files-and-folders walk).
  void TraversalRegistry(TScanType category, sysinfo::TRegistryEx& registry, uint32_t rootKey, const std::string& keyPath,
                         const platform::TStringList* skipList, int32_t currentProgress);

  // The category checks, one group per source under engine/categories/.
  void ScanIntegrity();
  void ScanFileFolder(TScanType category, uint32_t rootKey);
  void ScanSpywareVirus();
  void ScanObsoleteSoftware();
  void ScanCustomControls();
  void ScanFileExtensions();
  void ScanFileAssociations();
  void ScanStartMenu();
  void ScanStartupPrograms();
  void ScanSharedPrograms();
  void ScanSoftwareLocations();
  void ScanAddRemovePrograms();
  void ScanARPCache();
  void ScanWindowsFonts();
  void ScanHelpAndResources();
  void ScanSoundsAndAppevents();
  void ScanMRUAndHistoryLists();
  void ScanMUICache();
  void ScanDeviceDrivers();
  void ScanWindowsServices();
  void ScanVirtualDevices();

 protected:
  std::unique_ptr<sysinfo::TRegistryEx> FRegistry;
  TScanOptions FScanOptions;
  void* FData = nullptr;
  bool FAborted = false;
  bool FScanning = false;
  int32_t FScanCount = 0;
  int32_t FScanIndex = 0;
  std::unique_ptr<platform::TStringList> FBrokenIds;
  sysinfo::TSystemInfoEx* FSystemInfo = nullptr;
  TScanResources* FResources = nullptr;

  // --- What every category check shares (engine/categories/CategoryConventions.cpp) ---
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
  // The identifier occurs in the broken-identifier list's text (case-sensitive substring).
  bool BrokenIdListed(const std::string& id) const;

  // A class identifier is registered: "\CLSID\<id>" exists, or on 64-bit systems "\Wow6432Node\CLSID\<id>".
  bool ClassRegistered(const std::string& id);
  // Registered and not found broken by a custom controls scan.
  bool ClassUsable(const std::string& id);

  // The passes and steps of the file associations scan.
  void AssociationsFirstPass(platform::TStringList& associations);
  void AssociationsSecondPass(platform::TStringList& associations);
  void AssociationVerbs(sysinfo::TRegistryEx& own, const std::string& programKey);
  void AssociationHandlers(sysinfo::TRegistryEx& own, const std::string& handlersKey);

  // The start menu and run-key walks.
  void MenuWalk(const std::string& keyPath);
  void RunKeyWalk(uint32_t rootKey, const std::string& keyPath, int32_t base, int32_t span);

  // The walks of the custom controls scan.
  void ClassWalk(uint32_t rootKey, const std::string& keyPath, int32_t base, int32_t span);
  void TypeLibraryWalk(uint32_t rootKey, const std::string& keyPath, int32_t base, int32_t span);
  void InterfaceWalk(uint32_t rootKey, const std::string& keyPath, int32_t base, int32_t span,
                     const std::string& typeLibPrefix, const std::string& classPrefix);

 private:
  void* FOwner;
};

}  // namespace engine
