// The types a scan shares with its host: categories, reasons, actions, what a repair removes, the finding
// record and the event signatures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/Set.h"

namespace engine {

class TRegistryScan;

enum TScanType : uint8_t {
  stRegistryIntegrity,
  stFilesAndFoldersHKLM,
  stFilesAndFoldersHKCU,
  stFilesAndFoldersHKU,
  stSpywareAndVirus,
  stObsoleteSoftware,
  stCustomControls,
  stFileExtensions,
  stFileAssociations,
  stStartMenu,
  stStartupPrograms,
  stSharedPrograms,
  stSoftwareLocations,
  stAddRemovePrograms,
  stWindowsFonts,
  stHelpAndResources,
  stSoundsAndAppevents,
  stMRUAndHistoryLists,
  stDeviceDrivers,
  stWindowsServices,
  stVirtualDevices,
  stARPCache,
  stMUICache
};
inline constexpr int kScanTypeCount = 23;
using TScanTypeArr = std::vector<TScanType>;

enum TReasonType : uint8_t {
  rtUnknow,
  rtMissingFileOrFolder,
  rtMissingKey,
  rtNoData,
  rtMissingCLSID,
  rtMissingIconFile,
  rtContextMenu,
  rtSubkeyCommand,
  rtNeededByWindows,
  rtMissingInprocServer,
  rtMissingLocalServer32,
  rtMissingTypeLibrary,
  rtKeyMissingFolder,
  rtAssociatedTypeLibrary,
  rtKeyMissingFile,
  rtIndicatedFile,
  rtFileIsAassociated,
  rtMissingHelpFile,
  rtMissingSharedFile,
  rtNotInUse,
  rtImagePath,
  rtEntryMissingFile,
  rtShortcut,
  rtStartMenuFolder,
  rtMissingProgram,
  rtUninstall,
  rtRequiredUninstall,
  rtEntryMissingFolder,
  rtMissingMUIReference
};
inline constexpr int kReasonTypeCount = 29;

enum TActionType : uint8_t { atDelete, atIgnore, atReplaceAs };
enum TErrorType : uint8_t { etKeyDelete, etValueNameDelete, etShortcutsDelete };

enum TScanOption : uint8_t { soFilesAndFolders };
using TScanOptions = platform::TSet<TScanOption>;

struct TFoundRec {
  uint32_t RootKey = 0;
  std::u16string KeyName;
  std::u16string ValueName;
  std::u16string Data;
  TReasonType Reason = rtUnknow;
  TActionType Action = atDelete;
  TErrorType ErrorType = etKeyDelete;
  std::string Extra;
};

using TScanNotifyEvent = std::function<void(TRegistryScan* Sender, TScanType AScanType, void* AData)>;
using TScanProgressEvent = std::function<void(TRegistryScan* Sender, TScanType AScanType, int32_t ACurrentProgress,
                                              int32_t ATotalProgress, const std::string& AProgressText)>;
using TScanFoundEvent =
    std::function<void(TRegistryScan* Sender, TScanType AScanType, const TFoundRec& AFoundRec, void* AData)>;

// The value names as text ("stCustomControls", "rtNoData", ...); empty for a value outside the type.
std::string ScanTypeName(TScanType t);
std::string ReasonTypeName(TReasonType r);
std::string ActionTypeName(TActionType a);
std::string ErrorTypeName(TErrorType e);
// The category of a value name, exactly as written; false when there is none.
bool ScanTypeFromName(const std::string& name, TScanType& t);
bool ReasonTypeFromName(const std::string& name, TReasonType& r);

// Whether a finding of this reason may rest on a file or folder having been found missing (directly, or
// through FBrokenIds, which broken files fill). Only reasons that never look at files answer false.
bool ReasonMayRestOnFiles(TReasonType r);

}  // namespace engine
