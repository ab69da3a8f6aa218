// The scan driver: the run loop, the category dispatch and the event raisers.
#include "engine/RegistryScanner.h"

#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

TRegistryScan::TRegistryScan(void* owner) : FBrokenIds(std::make_unique<platform::TStringList>()), FOwner(owner) {}

TRegistryScan::~TRegistryScan() = default;

void TRegistryScan::SetScanOptions(TScanOptions value) {
  if (value != FScanOptions) FScanOptions = value;
}

void TRegistryScan::SetAborted(bool value) {
  if (value == FAborted) return;
  FAborted = value;
  if (value) Abort();
}

void TRegistryScan::Scan(TScanTypeArr categories, sysinfo::TSystemInfoEx* systemInfo, TScanResources* resources) {
  FSystemInfo = systemInfo;
  FResources = resources;
  if (!FSystemInfo || !FResources) return;
  FRegistry.reset();
  FRegistry = std::make_unique<sysinfo::TRegistryEx>(FSystemInfo->RegAccess(), FSystemInfo->IsWin64());
  FAborted = false;
  FScanning = true;
  FScanCount = static_cast<int32_t>(categories.size());
  struct TScanningReset {
    bool& Flag;
    ~TScanningReset() { Flag = false; }
  } reset{FScanning};
  for (int32_t i = 0; i < FScanCount; ++i) {
    if (FAborted) break;
    FScanIndex = i + 1;
    const TScanType t = categories[static_cast<size_t>(i)];
    DoScanBegin(t, nullptr);
    try {
      Scan(t);
    } catch (...) {
      if (FAborted) DoScanAbort(t, FData);
      else DoScanEnd(t, FData);
      throw;
    }
    if (FAborted) DoScanAbort(t, FData);
    else DoScanEnd(t, FData);
  }
}

void TRegistryScan::Scan(TScanType category) {
  using TRoutine = void (TRegistryScan::*)();
  struct TRow {
    TRoutine Routine;
    uint32_t Root;  // for the files-and-folders walks
  };
  static const TRow kDispatch[kScanTypeCount] = {
      {&TRegistryScan::ScanIntegrity, 0},
      {nullptr, 0x80000002u},
      {nullptr, 0x80000001u},
      {nullptr, 0x80000003u},
      {&TRegistryScan::ScanSpywareVirus, 0},
      {&TRegistryScan::ScanObsoleteSoftware, 0},
      {&TRegistryScan::ScanCustomControls, 0},
      {&TRegistryScan::ScanFileExtensions, 0},
      {&TRegistryScan::ScanFileAssociations, 0},
      {&TRegistryScan::ScanStartMenu, 0},
      {&TRegistryScan::ScanStartupPrograms, 0},
      {&TRegistryScan::ScanSharedPrograms, 0},
      {&TRegistryScan::ScanSoftwareLocations, 0},
      {&TRegistryScan::ScanAddRemovePrograms, 0},
      {&TRegistryScan::ScanWindowsFonts, 0},
      {&TRegistryScan::ScanHelpAndResources, 0},
      {&TRegistryScan::ScanSoundsAndAppevents, 0},
      {&TRegistryScan::ScanMRUAndHistoryLists, 0},
      {&TRegistryScan::ScanDeviceDrivers, 0},
      {&TRegistryScan::ScanWindowsServices, 0},
      {&TRegistryScan::ScanVirtualDevices, 0},
      {&TRegistryScan::ScanARPCache, 0},
      {&TRegistryScan::ScanMUICache, 0},
  };
  if (static_cast<unsigned>(category) >= static_cast<unsigned>(kScanTypeCount)) return;
  const TRow& row = kDispatch[category];
  if (row.Routine) (this->*row.Routine)();
  else ScanFileFolder(category, row.Root);
}

void TRegistryScan::DoScanBegin(TScanType category, void* data) {
  if (OnScanBegin) OnScanBegin(this, category, data);
}

void TRegistryScan::DoScanEnd(TScanType category, void* data) {
  if (OnScanEnd) OnScanEnd(this, category, data);
}

void TRegistryScan::DoScanAbort(TScanType category, void* data) {
  if (OnScanAbort) OnScanAbort(this, category, data);
}

void TRegistryScan::DoScanProgress(TScanType category, int32_t currentProgress, int32_t totalProgress,
                                   const std::string& text) {
  if (OnScanProgress) OnScanProgress(this, category, currentProgress, totalProgress, text);
}

void TRegistryScan::DoScanFound(TScanType category, const TFoundRec& foundRec, void* data) {
  if (!OnScanFound) return;
  const TFoundRec copy = foundRec;  // the handler sees its own copy, never the caller's record
  OnScanFound(this, category, copy, data);
}

TFoundRec TRegistryScan::GetFoundRec(uint32_t rootKey, const std::u16string& keyName, const std::u16string& valueName,
                                     const std::u16string& data, TReasonType reason, TActionType action,
                                     TErrorType errorType, const std::string& extra) const {
  return TFoundRec{rootKey, keyName, valueName, data, reason, action, errorType, extra};
}

int32_t TRegistryScan::TotalProgress() const {
  if (FScanCount <= 0) return 0;
  return static_cast<int32_t>(platform::Round(static_cast<double>(FScanIndex) * 100.0 / FScanCount));
}

}  // namespace engine
