// Export: registry keys and their values written as "REGEDIT4" registration text to a file or RegistryData.
#include <cstdio>
#include <exception>
#include <vector>

#include "regfiles/RegistryComponent.h"

namespace regfiles {

using platform::HKEY;
using platform::TStringList;

namespace {
constexpr const char* kExportHeader = "REGEDIT4";

std::string HexBytes(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ',';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0x0F];
  }
  return out;
}

std::string Hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

std::string WithoutLeadingBackslash(const std::string& path) {
  return !path.empty() && path[0] == '\\' ? path.substr(1) : path;
}
}  // namespace

bool TIORegistryEx::ExportRegistry() {
  return _DoExportRegistryKey(_ExtractRootKey(FRootKey), FKeyToGet, FFileName, FIncludeSubKeys);
}

bool TIORegistryEx::ExportRegistry(const std::string& ARootName, const std::string& AKeyPath) {
  return _DoExportRegistryKey(ARootName, AKeyPath, FFileName, FIncludeSubKeys);
}

bool TIORegistryEx::ExportRegistry(const std::string& ARootName, const std::string& AKeyPath,
                                   const std::string& AFileName, bool AIncludeSubKeys) {
  return _DoExportRegistryKey(ARootName, AKeyPath, AFileName, AIncludeSubKeys);
}

std::string TIORegistryEx::ChooseExportRoot(const std::string& ARootName) {
  if (ARootName.empty()) return _GetHKEYKeyAsString(FRegistry->RootKey());
  FRegistry->SetRootKey(_GetHKEYKey(ARootName));
  return ARootName;
}

std::string TIORegistryEx::KeyLine(const std::string& ARootName, const std::string& AKeyPath, bool AAlwaysDelim) const {
  std::string line(1, FRootStart);
  line += ARootName;
  // A whole-root export lists its subkeys with a leading backslash, which then stands for the delimiter.
  if (AAlwaysDelim || AKeyPath.empty() || AKeyPath[0] != '\\') line += FKeyLevelDelim;
  line += AKeyPath;
  line += FRootEnd;
  return line;
}

bool TIORegistryEx::WriteExportOutput(const TStringList& AOutput, const std::string& AFileName) {
  if (AFileName.empty() || FExportDestination == eiProperty) {
    FRegistryData->AddStrings(AOutput);
    return true;
  }
  try {
    AOutput.SaveToFile(AFileName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TIORegistryEx::_DoExportRegistryKey(const std::string& ARootName, const std::string& AKeyPath,
                                         const std::string& AFileName, bool AIncludeSubKeys) {
  const std::string keyPath = WithoutLeadingBackslash(AKeyPath);
  TStringList output;
  if (FExportDestination == eiFile) output.Add(kExportHeader);
  const std::string rootName = ChooseExportRoot(ARootName);
  if (!FRegistry->OpenKey(keyPath, false)) return false;

  TStringList keys;
  keys.Add(FRegistry->CurrentPath());
  const bool listed = _GetKeyList(FRegistry->CurrentPath(), keys, AIncludeSubKeys, FRegistry->RootKey());
  bool result = false;
  // A failed listing reports failure and leaves an existing file as it was rather than replace it with a
  // header alone.
  if (listed) {
    TStringList names;
    for (const std::string& key : keys) {
      output.Add("");
      const bool haveNames = _GetValueNameList(key, names);
      output.Add(KeyLine(rootName, key, false));
      if (haveNames)
        for (const std::string& name : names) output.Add(_WriteToDummyList(name, _GetDataValue(key, name)));
    }
    result = WriteExportOutput(output, AFileName);
  }
  FRegistry->CloseKey();
  return result;
}

bool TIORegistryEx::_GetKeyList(const std::string& AKeyPath, TStringList& AList, bool AIncludeSubKeys, HKEY ARootKey) {
  try {
    sysinfo::TRegistryEx reg(FSystemInfo->RegAccess(), FSystemInfo->IsWin64());
    reg.SetRootKey(ARootKey);
    if (!reg.OpenKey(AKeyPath, false)) return true;
    TStringList names;
    reg.GetKeyNames(names);
    for (const std::string& name : names) AList.Add(AKeyPath + FKeyLevelDelim + name);
    if (AIncludeSubKeys && reg.HasSubKeys())
      for (const std::string& name : names)
        if (!_GetKeyList(AKeyPath + FKeyLevelDelim + name, AList, true, ARootKey)) return false;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TIORegistryEx::_GetValueNameList(const std::string& AKeyPath, TStringList& AList) {
  try {
    FRegistry->CloseKey();
    AList.Clear();
    if (FRegistry->OpenKey(AKeyPath, false)) FRegistry->GetValueNames(AList);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TIORegistryEx::_GetDataValue(const std::string& /*AKeyPath*/, const std::string& AValueName) {
  try {
    switch (FRegistry->GetDataType(AValueName)) {
      case platform::rdString:
      case platform::rdExpandString:
        return FStringStartEndChar + FRegistry->ReadString(AValueName) + FStringStartEndChar;
      case platform::rdInteger:
        return FHexIntPrefix + Hex8(static_cast<uint32_t>(FRegistry->ReadInteger(AValueName)));
      case platform::rdBinary: {
        const int32_t size = FRegistry->GetDataSize(AValueName);
        if (size <= 0) return {};
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        bytes.resize(static_cast<size_t>(FRegistry->ReadBinaryData(AValueName, bytes.data(), size)));
        return FBinaryPrefix + HexBytes(bytes);
      }
      default:
        return {};
    }
  } catch (const std::exception&) {
    return {};
  }
}

std::string TIORegistryEx::_WriteToDummyList(const std::string& AValueName, const std::string& AData) const {
  std::string line(1, FStringStartEndChar);
  line += AValueName;
  line += FStringStartEndChar;
  line += FDataNameValueDelim;
  line += AData;
  return line;
}

bool TIORegistryEx::ExportRegistry(const std::string& ARootName, const std::string& AKeyPath,
                                   const std::string& AValueName, const std::string& AFileName,
                                   bool /*AIncludeSubKeys*/) {
  const std::string keyPath = WithoutLeadingBackslash(AKeyPath);
  TStringList output;
  if (FExportDestination == eiFile) output.Add(kExportHeader);
  const std::string rootName = ChooseExportRoot(ARootName);
  bool result = false;
  // A key that does not open writes nothing, so an existing file is not replaced by a header alone.
  if (FRegistry->OpenKey(keyPath, false)) {
    output.Add("");
    output.Add(KeyLine(rootName, keyPath, true));
    output.Add(_WriteToDummyList(AValueName, _GetDataValue(keyPath, AValueName)));
    result = WriteExportOutput(output, AFileName);
  }
  FRegistry->CloseKey();
  return result;
}

}  // namespace regfiles
