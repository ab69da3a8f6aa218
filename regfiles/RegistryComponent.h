// TIORegistryEx: writes registry keys as registration text, reads such text back into the registry, reads and
// writes single values, and compares two registration texts key by key.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryTypes.h"
#include "platform/text/StringList.h"
#include "regfiles/RegistryFileTypes.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"
#include "ui/vcl/Component.h"

namespace regfiles {

// The compare's own work types (RegistryCompare.cpp).
class TCompareText;
struct TCompareKeyLists;

class TIORegistryEx : public platform::TComponent {
 public:
  // Makes its own system information from the current machine.
  explicit TIORegistryEx(platform::TComponent* AOwner = nullptr);
  // Uses the caller's system information, which stays the caller's; given none, behaves as the first form.
  TIORegistryEx(platform::TComponent* AOwner, sysinfo::TSystemInfoEx* ASystemInfo);
  ~TIORegistryEx() override;

  // Export: true when the key opened and the text was written or appended.
  bool ExportRegistry();
  bool ExportRegistry(const std::string& ARootName, const std::string& AKeyPath);
  bool ExportRegistry(const std::string& ARootName, const std::string& AKeyPath, const std::string& AFileName,
                      bool AIncludeSubKeys);
  bool ExportRegistry(const std::string& ARootName, const std::string& AKeyPath, const std::string& AValueName,
                      const std::string& AFileName, bool AIncludeSubKeys);
  // The lines the export of a key gives RegistryData, written to out as they are made instead, each followed
  // by CR LF, a megabyte at a time; RegistryData is left as it is. False as ExportRegistry is; what was
  // written before a failure stays written.
  bool ExportRegistryTo(std::ostream& out, const std::string& ARootName, const std::string& AKeyPath,
                        bool AIncludeSubKeys);

  // Import: false only when the file to read is missing.
  bool ImportRegistry();
  bool ImportRegistry(const std::string& AFileName, bool AFlag);

  // Single values below the root that RootKey names.
  int32_t GetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, int32_t ADefault);
  bool GetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, bool ADefault);
  std::string GetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, const std::string& ADefault);
  std::string GetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, const char* ADefault) {
    return GetRegistryValue(AKeyPath, AValueName, std::string(ADefault));
  }
  bool SetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, int32_t AValue);
  bool SetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, bool AValue);
  bool SetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, const std::string& AValue);
  bool SetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, const char* AValue) {
    return SetRegistryValue(AKeyPath, AValueName, std::string(AValue));
  }

  // Compare: the first text is the newer one. False when an error stopped it; the results are then empty.
  bool CompareRegFiles(const platform::TStringList& AFirst, const platform::TStringList& ASecond);

  // Why the last export or compare gave false: the key that did not open ("HKEY_CURRENT_USER\\App: no such
  // key"), or the error that stopped it, naming its file where it has one. Empty once one succeeds.
  const std::string& LastError() const { return FLastError; }

  // Published properties, in published order.
  const std::string& RegHeader() const { return FRegHeader; }
  void SetRegHeader(const std::string& Value);
  char DataNameValueDelim() const { return FDataNameValueDelim; }
  void SetDataNameValueDelim(char Value) { FDataNameValueDelim = Value; }
  char StringStartEndChar() const { return FStringStartEndChar; }
  void SetStringStartEndChar(char Value) { FStringStartEndChar = Value; }
  char RootStart() const { return FRootStart; }
  void SetRootStart(char Value) { FRootStart = Value; }
  char RootEnd() const { return FRootEnd; }
  void SetRootEnd(char Value) { FRootEnd = Value; }
  char KeyLevelDelim() const { return FKeyLevelDelim; }
  void SetKeyLevelDelim(char Value) { FKeyLevelDelim = Value; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value);
  TRootKeys RootKey() const { return FRootKey; }
  void SetRootKey(TRootKeys Value) { FRootKey = Value; }
  const std::string& HexIntPrefix() const { return FHexIntPrefix; }
  void SetHexIntPrefix(const std::string& Value);
  const std::string& BinaryPrefix() const { return FBinaryPrefix; }
  void SetBinaryPrefix(const std::string& Value);
  bool IncludeSubKeys() const { return FIncludeSubKeys; }
  void SetIncludeSubKeys(bool Value);
  const std::string& KeyToGet() const { return FKeyToGet; }
  void SetKeyToGet(const std::string& Value) { FKeyToGet = Value; }
  TExpImpSource ExportDestination() const { return FExportDestination; }
  void SetExportDestination(TExpImpSource Value) { FExportDestination = Value; }
  TExpImpSource ImportSource() const { return FImportSource; }
  void SetImportSource(TExpImpSource Value) { FImportSource = Value; }
  // The lists stay the component's; assigning one hands it over (a null one is taken as a new empty list).
  platform::TStringList& RegistryData() { return *FRegistryData; }
  void SetRegistryData(std::unique_ptr<platform::TStringList> Value) { Replace(FRegistryData, std::move(Value)); }
  platform::TStringList& NewKeyList() { return *FNewKeyList; }
  void SetNewKeyList(std::unique_ptr<platform::TStringList> Value) { Replace(FNewKeyList, std::move(Value)); }
  platform::TStringList& DeletedKeyList() { return *FDeletedKeyList; }
  void SetDeletedKeyList(std::unique_ptr<platform::TStringList> Value) { Replace(FDeletedKeyList, std::move(Value)); }
  platform::TStringList& ExistingKeyList() { return *FExistingKeyList; }
  void SetExistingKeyList(std::unique_ptr<platform::TStringList> Value) { Replace(FExistingKeyList, std::move(Value)); }
  const std::string& AddedPrefix() const { return FAddedPrefix; }
  void SetAddedPrefix(const std::string& Value) { FAddedPrefix = Value; }
  const std::string& RemovedPrefix() const { return FRemovedPrefix; }
  void SetRemovedPrefix(const std::string& Value) { FRemovedPrefix = Value; }
  TProgressEvent OnProgressChange;

  // The registry object every export, import and single-value operation goes through.
  sysinfo::TRegistryEx& Registry() { return *FRegistry; }
  sysinfo::TSystemInfoEx& SystemInfo() { return *FSystemInfo; }

 protected:
  void InitVar();

  // Root key conversions.
  std::string _ExtractRootKey(TRootKeys ARoot) const;
  platform::HKEY _GetHKEYKey(const std::string& AName) const;
  std::string _GetHKEYKeyAsString(platform::HKEY AKey) const;

  void _UpdateProgress(uint32_t ALevel, uint32_t AProgress, uint32_t AMaxLevel, uint32_t AMaxProgress);

  // Export steps.
  bool _DoExportRegistryKey(const std::string& ARootName, const std::string& AKeyPath, const std::string& AFileName,
                            bool AIncludeSubKeys, std::ostream* AStream = nullptr);
  bool _GetKeyList(const std::string& AKeyPath, platform::TStringList& AList, bool AIncludeSubKeys,
                   platform::HKEY ARootKey);
  bool _GetValueNameList(const std::string& AKeyPath, platform::TStringList& AList);
  std::string _GetDataValue(const std::string& AKeyPath, const std::string& AValueName);
  std::string _WriteToDummyList(const std::string& AValueName, const std::string& AData) const;

  // Import steps.
  bool _DoImportRegistryKey(const std::string& AFileName, bool AFlag);
  void _WhatIsThisLine(const std::string& ALine, TRegLineKind& AKind) const;
  bool _OpenReadKey(const std::string& AKeyLine);
  void _ExtractNameAndValue(const std::string& ADataLine);

  // Compare steps.
  void _CompareTwoRegFiles(const platform::TStringList& AFirst, const platform::TStringList& ASecond);
  void _GetKeyListToCompare(const TCompareText& AFirst, TCompareText& ASecond, TCompareKeyLists& AKeyLists);

 private:
  static void Replace(std::unique_ptr<platform::TStringList>& list, std::unique_ptr<platform::TStringList> value);
  // The lines of one export on their way to RegistryData or a file, and the walk that writes a key's subtree.
  class TExportLines;
  class TExportWalk;
  // Where an export's lines go: RegistryData when the file name is empty or the destination is eiProperty.
  bool ExportsToRegistryData(const std::string& AFileName) const;
  // Key and value lines are sized first, so that each is written once into a string of its own length.
  static bool HasKeyLevelDelim(std::string_view AKeyPath, bool AAlwaysDelim);
  size_t KeyLineSize(const std::string& ARootName, std::string_view AKeyPath, bool AAlwaysDelim) const;
  void AppendKeyLine(std::string& ALine, const std::string& ARootName, std::string_view AKeyPath,
                     bool AAlwaysDelim) const;
  // The data text of a value from its platform type number and its data as the single-byte calls give them.
  struct TDataText {
    enum TKind : uint8_t { dtNone, dtString, dtInteger, dtBinary } Kind = dtNone;
    const uint8_t* Data = nullptr;
    size_t Length = 0;  // bytes of Data used
    size_t Size = 0;    // bytes of text
  };
  TDataText DataText(uint32_t AType, const uint8_t* AData, size_t ASize) const;
  void AppendDataText(std::string& ALine, const TDataText& AData) const;
  // A value line: the quoted name, the delimiter, the data text.
  static size_t ValueLineSize(std::string_view AValueName, const TDataText& AData);
  void AppendValueLine(std::string& ALine, std::string_view AValueName, const TDataText& AData) const;
  // Chooses FRegistry's root for an export and gives the name its key lines show.
  std::string ChooseExportRoot(const std::string& ARootName);
  // The reason an export of a key that does not open gives.
  std::string NoSuchKey(const std::string& ARootName, const std::string& AKeyPath) const;
  // Points FRegistry at the root RootKey names, for the single-value operations.
  void ChooseValueRoot();

  std::unique_ptr<sysinfo::TRegistryEx> FRegistry;
  TRootKeys FRootKey = rkHKEY_CURRENT_USER;
  char FRootEnd = ']';
  std::string FAddedPrefix;
  std::string FRemovedPrefix;
  char FRootStart = '[';
  std::string FRegHeader;
  char FDataNameValueDelim = '=';
  char FStringStartEndChar = '"';
  std::string FFileName;
  char FKeyLevelDelim = '\\';
  bool FIncludeSubKeys = true;
  std::string FHexIntPrefix;
  std::string FKeyToGet;
  std::string FBinaryPrefix;
  std::unique_ptr<platform::TStringList> FRegistryData;
  std::unique_ptr<platform::TStringList> FExistingKeyList;
  std::unique_ptr<platform::TStringList> FDeletedKeyList;
  std::unique_ptr<platform::TStringList> FNewKeyList;
  TExpImpSource FImportSource = eiFile;
  TExpImpSource FExportDestination = eiFile;
  sysinfo::TSystemInfoEx* FSystemInfo = nullptr;
  std::unique_ptr<sysinfo::TSystemInfoEx> FOwnSystemInfo;
  std::string FLastError;
};

}  // namespace regfiles
