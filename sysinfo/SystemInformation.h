// TSystemInfoEx: what the scan engine needs to know about the Windows system, gathered once and overridable,
// and the free routines GetLongPathName, GetIsWin64 and GetOSVersion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/RegistryTypes.h"
#include "platform/text/StringList.h"

namespace sysinfo {

// Declares a non-copyable store of system facts: version, well-known folder texts, search paths,
// disk records and a registry access mask. Readers use the const accessors, while the setters
// replace one text, the minor version, the path list or one disk record. A text can also be
// reached by its TStringIndex number, for code that holds only an index. Gathering is split into
// protected virtual Init steps, so a derived class can replace one part and keep the rest.
struct THardDiskRec {
  std::string Drive;
  std::string VolumeName;
  std::string FileSystem;
  int64_t DiskSize = 0;
  int64_t DiskFree = 0;
};
using THardDiskArr = std::vector<THardDiskRec>;

std::string GetLongPathName(const std::string& path);
bool GetIsWin64();
std::string GetOSVersion();

class TSystemInfoEx {
 public:
  TSystemInfoEx();
  virtual ~TSystemInfoEx() = default;
  // Without a copy, users share one object by pointer or reference, so an override made through a
  // setter is seen by all of them.
  TSystemInfoEx(const TSystemInfoEx&) = delete;
  TSystemInfoEx& operator=(const TSystemInfoEx&) = delete;

  // Index of each folder text for SetString, in field order.
  enum TStringIndex : int32_t {
    // Values follow from the order alone: siWinVersion is 0, siWinDir is 4 and
    // siCommonProgramFiles64 is 19. Inserting an entry in the middle shifts each later number and
    // breaks callers that pass plain integers.
    siWinVersion,
    siAppData,
    siProgramFiles,
    siCommonProgramFiles,
    siWinDir,
    siAllUsersProfile,
    siUserProfile,
    siSystemDir,
    siTempDir,
    siStartup,
    siStartMenu,
    siPrograms,
    siCommonStartup,
    siCommonStartMenu,
    siCommonPrograms,
    siLocalAppData,
    siPublic,
    siProgramData,
    siProgramFiles64,
    siCommonProgramFiles64
  };

  uint32_t MinorVersion() const { return FMinorVersion; }
  const std::string& WinVersion() const { return FWinVersion; }
  bool IsWin64() const { return FIsWin64; }
  const std::string& AppData() const { return FAppData; }
  const std::string& ProgramFiles() const { return FProgramFiles; }
  const std::string& CommonProgramFiles() const { return FCommonProgramFiles; }
  const std::string& WinDir() const { return FWinDir; }
  const std::string& AllUsersProfile() const { return FAllUsersProfile; }
  const std::string& UserProfile() const { return FUserProfile; }
  const std::string& SystemDir() const { return FSystemDir; }
  const std::string& TempDir() const { return FTempDir; }
  const std::string& Startup() const { return FStartup; }
  const std::string& StartMenu() const { return FStartMenu; }
  const std::string& Programs() const { return FPrograms; }
  const std::string& CommonStartup() const { return FCommonStartup; }
  const std::string& CommonStartMenu() const { return FCommonStartMenu; }
  const std::string& CommonPrograms() const { return FCommonPrograms; }
  const std::string& LocalAppData() const { return FLocalAppData; }
  const std::string& Public() const { return FPublic; }
  const std::string& ProgramData() const { return FProgramData; }
  const std::string& ProgramFiles64() const { return FProgramFiles64; }
  const std::string& CommonProgramFiles64() const { return FCommonProgramFiles64; }
  const platform::TStringList& Paths() const { return FPaths; }
  const THardDiskArr& HardDisks() const { return FHardDisks; }
  uint32_t RegAccess() const { return FRegAccess; }
  // The folder text of a string index; empty for any other index.
  std::string GetString(int32_t index) const;

  void InitVar();
  void InitEmpty();
  void RestoringDefault();

  void SetString(int32_t index, const std::string& value);
  // Changes the number alone. The version text is a separate field, set through siWinVersion, so
  // overriding one leaves the other as it was.
  void SetMinorVersion(uint32_t value) { FMinorVersion = value; }
  void SetPaths(const platform::TStringList& list) { FPaths.Assign(list); }
  // The record comes back by value; editing it changes nothing here until it is handed to
  // SetHardDisk.
  THardDiskRec GetHardDisk(int32_t index) const;
  void SetHardDisk(int32_t index, const THardDiskRec& rec);

 protected:
  // Called from this class's own constructor, these steps would run the versions declared here and
  // not a derived override, because the derived part does not exist yet.
  virtual void InitWinVersion();
  virtual void InitSystemPath();
  virtual void InitShellFolders();
  virtual void InitSearchPath(platform::TStringList& list);
  virtual void InitHardDisk();

 private:
  std::string* StringField(int32_t index);

  uint32_t FMinorVersion = 0;
  std::string FWinVersion;
  bool FIsWin64 = false;
  std::string FAppData;
  std::string FProgramFiles;
  std::string FCommonProgramFiles;
  std::string FWinDir;
  std::string FAllUsersProfile;
  std::string FUserProfile;
  std::string FSystemDir;
  std::string FTempDir;
  std::string FStartup;
  std::string FStartMenu;
  std::string FPrograms;
  std::string FCommonStartup;
  std::string FCommonStartMenu;
  std::string FCommonPrograms;
  std::string FLocalAppData;
  std::string FPublic;
  std::string FProgramData;
  std::string FProgramFiles64;
  std::string FCommonProgramFiles64;
  platform::TStringList FPaths;
  THardDiskArr FHardDisks;
  // Private and without a setter, so neither callers nor derived classes can change the mask
  // directly; the same holds for FIsWin64.
  uint32_t FRegAccess = platform::KEY_ALL_ACCESS;
};

}  // namespace sysinfo
