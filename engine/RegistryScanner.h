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

// How much of the path check IsValidPath runs.
enum class TCheckMode : int32_t {
  Full,             // first the preparatory steps: expansion, unjudgeable shapes, rundll32 lines
  SkipPreparation,  // the text as it stands, as for the arguments of a rundll32 line
};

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
  bool IsValidPath(const std::string& path, bool bareName, TCheckMode mode) const;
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
  void TraversalRegistry(TScanType category, sysinfo::TRegistryEx& registry, uint32_t rootKey,
                         const std::string& keyPath, const platform::TStringList* skipList, int32_t currentProgress);

  // The category checks, one group per source under engine/categories/, where each group's walks and
  // tables are declared with its code.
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

 private:
  // The base of every category check: it reads and fills the run's state as the category routines do.
  friend class TCategoryCheck;

  void* FOwner;
};

}  // namespace engine
