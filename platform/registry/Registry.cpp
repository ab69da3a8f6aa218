// The platform registry object over the registry calls.
#include "platform/registry/Registry.h"

#include <algorithm>
#include <cstring>

#include "platform/Exception.h"
#include "platform/registry/RegApi.h"

namespace platform {

namespace {
bool IsRelative(const std::string& key) { return key.empty() || key[0] != '\\'; }
std::string StripLeading(const std::string& key) { return IsRelative(key) ? key : key.substr(1); }

TRegDataType DataTypeOf(uint32_t type) {
  switch (type) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    default: return rdUnknown;
  }
}

[[noreturn]] void InvalidType(const std::string& name) {
  throw ERegistryException("Invalid data type for '" + name + "'");
}
}  // namespace

TRegistry::TRegistry() = default;

TRegistry::TRegistry(uint32_t access) : FAccess(access) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY root) {
  CloseKey();
  FRootKey = root;
}

HKEY TRegistry::GetBaseKey(bool relative) const {
  return (FCurrentKey == 0 || !relative) ? FRootKey : FCurrentKey;
}

void TRegistry::ChangeKey(HKEY key, const std::string& path) {
  CloseKey();
  FCurrentKey = key;
  FCurrentPath = path;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  const bool relative = IsRelative(key);
  std::string s = StripLeading(key);
  HKEY temp = 0;
  const LONG rc = canCreate ? RegCreateKeyExA(GetBaseKey(relative), s, FAccess, &temp)
                            : RegOpenKeyExA(GetBaseKey(relative), s, 0, FAccess, &temp);
  if (rc != ERROR_SUCCESS) return false;
  if (relative && !FCurrentPath.empty()) s = s.empty() ? FCurrentPath : FCurrentPath + "\\" + s;
  ChangeKey(temp, s);
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
  const uint32_t saved = FAccess;
  FAccess = KEY_READ | (saved & (KEY_WOW64_64KEY | KEY_WOW64_32KEY));
  const bool ok = OpenKey(key, false);
  FAccess = saved;
  return ok;
}

bool TRegistry::CreateKey(const std::string& key) {
  const bool relative = IsRelative(key);
  HKEY temp = 0;
  if (RegCreateKeyExA(GetBaseKey(relative), StripLeading(key), FAccess, &temp) != ERROR_SUCCESS) return false;
  RegCloseKey(temp);
  return true;
}

void TRegistry::CloseKey() {
  if (FCurrentKey != 0) RegCloseKey(FCurrentKey);
  FCurrentKey = 0;
  FCurrentPath.clear();
}

bool TRegistry::GetKeyInfo(TRegKeyInfo& info) const {
  info = TRegKeyInfo{};
  TRegQueryInfo q;
  if (FCurrentKey == 0 || RegQueryInfoKeyA(FCurrentKey, &q) != ERROR_SUCCESS) return false;
  info.NumSubKeys = static_cast<int32_t>(q.SubKeys);
  info.MaxSubKeyLen = static_cast<int32_t>(q.MaxSubKeyLen);
  info.NumValues = static_cast<int32_t>(q.Values);
  info.MaxValueLen = static_cast<int32_t>(q.MaxValueNameLen);
  info.MaxDataLen = static_cast<int32_t>(q.MaxValueLen);
  return true;
}

void TRegistry::GetKeyNames(TStringList& strings) const {
  strings.Clear();
  TRegKeyInfo info;
  if (!GetKeyInfo(info)) return;
  std::vector<char> buf(static_cast<size_t>(info.MaxSubKeyLen) + 1);
  for (int32_t i = 0; i < info.NumSubKeys; ++i) {
    auto len = static_cast<uint32_t>(buf.size());
    if (RegEnumKeyExA(FCurrentKey, static_cast<uint32_t>(i), buf.data(), &len) != ERROR_SUCCESS) break;
    strings.Add(std::string(buf.data(), len));
  }
}

void TRegistry::GetValueNames(TStringList& strings) const {
  strings.Clear();
  TRegKeyInfo info;
  if (!GetKeyInfo(info)) return;
  for (int32_t i = 0; i < info.NumValues; ++i) {
    std::string name;
    if (RegEnumValueA(FCurrentKey, static_cast<uint32_t>(i), &name, nullptr) != ERROR_SUCCESS) break;
    strings.Add(std::move(name));
  }
}

bool TRegistry::HasSubKeys() const {
  TRegKeyInfo info;
  return GetKeyInfo(info) && info.NumSubKeys > 0;
}

bool TRegistry::GetDataInfo(const std::string& name, TRegDataInfo& info) const {
  info = TRegDataInfo{};
  uint32_t type = 0, size = 0;
  if (FCurrentKey == 0 || RegQueryValueExA(FCurrentKey, name, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  info.RegData = DataTypeOf(type);
  info.DataSize = static_cast<int32_t>(size);
  return true;
}

bool TRegistry::ValueExists(const std::string& name) const {
  TRegDataInfo info;
  return GetDataInfo(name, info);
}

TRegDataType TRegistry::GetDataType(const std::string& name) const {
  TRegDataInfo info;
  return GetDataInfo(name, info) ? info.RegData : rdUnknown;
}

int32_t TRegistry::GetDataSize(const std::string& name) const {
  TRegDataInfo info;
  return GetDataInfo(name, info) ? info.DataSize : -1;
}

bool TRegistry::GetData(const std::string& name, std::vector<uint8_t>& data, uint32_t& type) const {
  uint32_t size = 0;
  if (FCurrentKey == 0 || RegQueryValueExA(FCurrentKey, name, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  data.resize(size);
  return RegQueryValueExA(FCurrentKey, name, &type, data.data(), &size) == ERROR_SUCCESS;
}

bool TRegistry::GetDataRaw(const std::string& name, uint32_t& type, std::vector<uint8_t>& data) const {
  return GetData(name, data, type);
}

std::string TRegistry::ReadString(const std::string& name) const {
  std::vector<uint8_t> data;
  uint32_t type = 0;
  if (!GetData(name, data, type)) return {};
  const TRegDataType t = DataTypeOf(type);
  if (t != rdString && t != rdExpandString) InvalidType(name);
  // The text ends at its terminator; data stored without one is taken whole.
  const auto nul = std::find(data.begin(), data.end(), uint8_t{0});
  return std::string(data.begin(), nul);
}

int32_t TRegistry::ReadInteger(const std::string& name) const {
  std::vector<uint8_t> data;
  uint32_t type = 0;
  if (!GetData(name, data, type)) throw ERegistryException("Failed to get data for '" + name + "'");
  if (DataTypeOf(type) != rdInteger || data.size() < 4) InvalidType(name);
  uint32_t v;
  std::memcpy(&v, data.data(), 4);
  return static_cast<int32_t>(v);
}

bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

int32_t TRegistry::ReadBinaryData(const std::string& name, void* buffer, int32_t bufSize) const {
  std::vector<uint8_t> data;
  uint32_t type = 0;
  if (!GetData(name, data, type)) throw ERegistryException("Failed to get data for '" + name + "'");
  const TRegDataType t = DataTypeOf(type);
  if ((t != rdBinary && t != rdUnknown) || static_cast<int64_t>(data.size()) > bufSize) InvalidType(name);
  if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
  return static_cast<int32_t>(data.size());
}

void TRegistry::WriteRaw(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) {
  if (FCurrentKey == 0 ||
      RegSetValueExA(FCurrentKey, name, type, data.data(), static_cast<uint32_t>(data.size())) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  std::vector<uint8_t> data(value.begin(), value.end());
  data.push_back(0);
  WriteRaw(name, REG_SZ, data);
}

void TRegistry::WriteExpandString(const std::string& name, const std::string& value) {
  std::vector<uint8_t> data(value.begin(), value.end());
  data.push_back(0);
  WriteRaw(name, REG_EXPAND_SZ, data);
}

void TRegistry::WriteInteger(const std::string& name, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  WriteRaw(name, REG_DWORD, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                             static_cast<uint8_t>(v >> 24)});
}

void TRegistry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteBinaryData(const std::string& name, const void* buffer, int32_t bufSize) {
  const auto* p = static_cast<const uint8_t*>(buffer);
  WriteRaw(name, REG_BINARY, std::vector<uint8_t>(p, p + (bufSize > 0 ? bufSize : 0)));
}

bool TRegistry::DeleteValue(const std::string& name) {
  return FCurrentKey != 0 && RegDeleteValueA(FCurrentKey, name) == ERROR_SUCCESS;
}

HKEY TRegistry::GetKey(const std::string& key) const {
  HKEY result = 0;
  RegOpenKeyExA(GetBaseKey(IsRelative(key)), StripLeading(key), 0, FAccess, &result);
  return result;
}

bool TRegistry::KeyExists(const std::string& key) {
  const uint32_t saved = FAccess;
  FAccess = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | (saved & (KEY_WOW64_64KEY | KEY_WOW64_32KEY));
  const HKEY temp = GetKey(key);
  FAccess = saved;
  if (temp != 0) RegCloseKey(temp);
  return temp != 0;
}

bool TRegistry::DeleteKey(const std::string& key) {
  const bool relative = IsRelative(key);
  const std::string s = StripLeading(key);
  const HKEY oldKey = FCurrentKey;
  const HKEY target = GetKey(key);
  if (target != 0) {
    SetCurrentKey(target);
    TRegKeyInfo info;
    if (GetKeyInfo(info)) {
      std::vector<char> buf(static_cast<size_t>(info.MaxSubKeyLen) + 1);
      for (int32_t i = info.NumSubKeys - 1; i >= 0; --i) {
        auto len = static_cast<uint32_t>(buf.size());
        if (RegEnumKeyExA(target, static_cast<uint32_t>(i), buf.data(), &len) == ERROR_SUCCESS)
          DeleteKey(std::string(buf.data(), len));
      }
    }
    SetCurrentKey(oldKey);
    RegCloseKey(target);
  }
  return RegDeleteKeyA(GetBaseKey(relative), s) == ERROR_SUCCESS;
}

}  // namespace platform
