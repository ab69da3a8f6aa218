// Names of the scan enumerations, as hosts print and parse them.
#include "engine/ScanTypes.h"

#include <iterator>

namespace engine {

namespace {
constexpr const char* kScanTypeNames[] = {"stRegistryIntegrity",
                                          "stFilesAndFoldersHKLM",
                                          "stFilesAndFoldersHKCU",
                                          "stFilesAndFoldersHKU",
                                          "stSpywareAndVirus",
                                          "stObsoleteSoftware",
                                          "stCustomControls",
                                          "stFileExtensions",
                                          "stFileAssociations",
                                          "stStartMenu",
                                          "stStartupPrograms",
                                          "stSharedPrograms",
                                          "stSoftwareLocations",
                                          "stAddRemovePrograms",
                                          "stWindowsFonts",
                                          "stHelpAndResources",
                                          "stSoundsAndAppevents",
                                          "stMRUAndHistoryLists",
                                          "stDeviceDrivers",
                                          "stWindowsServices",
                                          "stVirtualDevices",
                                          "stARPCache",
                                          "stMUICache"};
constexpr const char* kReasonNames[] = {"rtUnknow",
                                        "rtMissingFileOrFolder",
                                        "rtMissingKey",
                                        "rtNoData",
                                        "rtMissingCLSID",
                                        "rtMissingIconFile",
                                        "rtContextMenu",
                                        "rtSubkeyCommand",
                                        "rtNeededByWindows",
                                        "rtMissingInprocServer",
                                        "rtMissingLocalServer32",
                                        "rtMissingTypeLibrary",
                                        "rtKeyMissingFolder",
                                        "rtAssociatedTypeLibrary",
                                        "rtKeyMissingFile",
                                        "rtIndicatedFile",
                                        "rtFileIsAassociated",
                                        "rtMissingHelpFile",
                                        "rtMissingSharedFile",
                                        "rtNotInUse",
                                        "rtImagePath",
                                        "rtEntryMissingFile",
                                        "rtShortcut",
                                        "rtStartMenuFolder",
                                        "rtMissingProgram",
                                        "rtUninstall",
                                        "rtRequiredUninstall",
                                        "rtEntryMissingFolder",
                                        "rtMissingMUIReference"};
constexpr const char* kActionNames[] = {"atDelete", "atIgnore", "atReplaceAs"};
constexpr const char* kErrorNames[] = {"etKeyDelete", "etValueNameDelete", "etShortcutsDelete"};
static_assert(std::size(kScanTypeNames) == kScanTypeCount);
static_assert(std::size(kReasonNames) == kReasonTypeCount);

template <size_t N>
std::string NameOf(const char* const (&names)[N], unsigned v) {
  return v < N ? names[v] : std::string();
}
}  // namespace

std::string ScanTypeName(TScanType t) { return NameOf(kScanTypeNames, t); }
std::string ReasonTypeName(TReasonType r) { return NameOf(kReasonNames, r); }
std::string ActionTypeName(TActionType a) { return NameOf(kActionNames, a); }
std::string ErrorTypeName(TErrorType e) { return NameOf(kErrorNames, e); }

bool ReasonTypeFromName(const std::string& name, TReasonType& r) {
  for (unsigned i = 0; i < std::size(kReasonNames); ++i)
    if (name == kReasonNames[i]) {
      r = static_cast<TReasonType>(i);
      return true;
    }
  return false;
}

bool ReasonMayRestOnFiles(TReasonType r) {
  // A missing key, an empty text, a verb without command, a zero counter, an uninstall entry without
  // subkeys: each is judged from the registry alone.
  switch (r) {
    case rtMissingKey:
    case rtNoData:
    case rtSubkeyCommand:
    case rtNeededByWindows:
    case rtNotInUse:
    case rtUninstall:
      return false;
    default:
      return true;
  }
}

bool ScanTypeFromName(const std::string& name, TScanType& t) {
  for (unsigned i = 0; i < std::size(kScanTypeNames); ++i)
    if (name == kScanTypeNames[i]) {
      t = static_cast<TScanType>(i);
      return true;
    }
  return false;
}

}  // namespace engine
