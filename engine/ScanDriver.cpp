// The scan driver: the run loop, the category dispatch and the event raisers.
#include <iterator>

#include "engine/RegistryScanner.h"
#include "platform/registry/RegistryTypes.h"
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
      if (FAborted)
        DoScanAbort(t, FData);
      else
        DoScanEnd(t, FData);
      throw;
    }
    if (FAborted)
      DoScanAbort(t, FData);
    else
      DoScanEnd(t, FData);
  }
}

namespace {
using TRoutine = void (TRegistryScan::*)();

// One row per category, in the order of the enumeration; the files-and-folders walks have no routine of their
// own but the root they walk.
struct TDispatchRow {
  TScanType Category;
  TRoutine Routine;
  uint32_t Root;
};
constexpr TDispatchRow kDispatch[] = {
    {stRegistryIntegrity, &TRegistryScan::ScanIntegrity, 0},
    {stFilesAndFoldersHKLM, nullptr, platform::HKEY_LOCAL_MACHINE},
    {stFilesAndFoldersHKCU, nullptr, platform::HKEY_CURRENT_USER},
    {stFilesAndFoldersHKU, nullptr, platform::HKEY_USERS},
    {stSpywareAndVirus, &TRegistryScan::ScanSpywareVirus, 0},
    {stObsoleteSoftware, &TRegistryScan::ScanObsoleteSoftware, 0},
    {stCustomControls, &TRegistryScan::ScanCustomControls, 0},
    {stFileExtensions, &TRegistryScan::ScanFileExtensions, 0},
    {stFileAssociations, &TRegistryScan::ScanFileAssociations, 0},
    {stStartMenu, &TRegistryScan::ScanStartMenu, 0},
    {stStartupPrograms, &TRegistryScan::ScanStartupPrograms, 0},
    {stSharedPrograms, &TRegistryScan::ScanSharedPrograms, 0},
    {stSoftwareLocations, &TRegistryScan::ScanSoftwareLocations, 0},
    {stAddRemovePrograms, &TRegistryScan::ScanAddRemovePrograms, 0},
    {stWindowsFonts, &TRegistryScan::ScanWindowsFonts, 0},
    {stHelpAndResources, &TRegistryScan::ScanHelpAndResources, 0},
    {stSoundsAndAppevents, &TRegistryScan::ScanSoundsAndAppevents, 0},
    {stMRUAndHistoryLists, &TRegistryScan::ScanMRUAndHistoryLists, 0},
    {stDeviceDrivers, &TRegistryScan::ScanDeviceDrivers, 0},
    {stWindowsServices, &TRegistryScan::ScanWindowsServices, 0},
    {stVirtualDevices, &TRegistryScan::ScanVirtualDevices, 0},
    {stARPCache, &TRegistryScan::ScanARPCache, 0},
    {stMUICache, &TRegistryScan::ScanMUICache, 0},
};

// The table is indexed by the category: every category has its row, at its own ordinal. (Whether a row has
// a routine is not asked here: GCC's sanitizer builds do not take member pointer tests as constant.)
constexpr bool DispatchMatchesCategories() {
  if (std::size(kDispatch) != static_cast<size_t>(kScanTypeCount)) return false;
  for (size_t i = 0; i < std::size(kDispatch); ++i)
    if (static_cast<size_t>(kDispatch[i].Category) != i) return false;
  return true;
}
static_assert(DispatchMatchesCategories(), "kDispatch must list every TScanType once, in ordinal order");
}  // namespace

void TRegistryScan::Scan(TScanType category) {
  if (static_cast<unsigned>(category) >= static_cast<unsigned>(kScanTypeCount)) return;
  const TDispatchRow& row = kDispatch[category];
  if (row.Routine)
    (this->*row.Routine)();
  else
    ScanFileFolder(category, row.Root);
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
