// The platform registry object over the registry calls.
#include "platform/registry/Registry.h"

#include <algorithm>
#include <cstring>

#include "platform/Exception.h"
#include "platform/registry/RegApi.h"

namespace platform {

namespace {
bool IsRelative(std::string_view key) { return key.empty() || key[0] != '\\'; }
std::string_view StripLeading(std::string_view key) { return IsRelative(key) ? key : key.substr(1); }

TRegDataType DataTypeOf(uint32_t type) {
  switch (type) {
    case REG_SZ:
      return rdString;
    case REG_EXPAND_SZ:
      return rdExpandString;
    case REG_DWORD:
      return rdInteger;
    case REG_BINARY:
      return rdBinary;
    default:
      return rdUnknown;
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

HKEY TRegistry::GetBaseKey(bool relative) const { return (FCurrentKey == 0 || !relative) ? FRootKey : FCurrentKey; }

void TRegistry::ChangeKey(HKEY key, std::string& path) {
  CloseKey();
  FCurrentKey = key;
  FCurrentPath.swap(path);
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  const bool relative = IsRelative(key);
  const std::string_view s = StripLeading(key);
  HKEY temp = 0;
  const LONG rc = canCreate ? RegCreateKeyExA(GetBaseKey(relative), s, FAccess, &temp)
                            : RegOpenKeyExA(GetBaseKey(relative), s, 0, FAccess, &temp);
  if (rc != ERROR_SUCCESS) return false;
  std::string path;
  if (relative && !FCurrentPath.empty()) {
    path = FCurrentPath;
    if (!s.empty()) (path += '\\') += s;
  } else {
    path = s;
  }
  ChangeKey(temp, path);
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
  uint32_t count = 0, longest = 0;
  if (FCurrentKey == 0 || RegQueryInfoKeyA(FCurrentKey, &count, &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  std::vector<char> buf(static_cast<size_t>(longest) + 1);
  for (uint32_t i = 0; i < count; ++i) {
    auto len = static_cast<uint32_t>(buf.size());
    if (RegEnumKeyExA(FCurrentKey, i, buf.data(), &len) != ERROR_SUCCESS) break;
    strings.Add(std::string(buf.data(), len));
  }
}

size_t TRegistry::GetKeyNames(std::vector<std::string>& names) const {
  if (FCurrentKey == 0) return 0;
  // A buffer of the most a key name can take in the code page; a longer one (from a damaged file) grows it.
  char buf[kMaxKeyNameLength * 3 + 1];
  std::vector<char> big;
  size_t count = 0;
  for (uint32_t i = 0;; ++i) {
    char* name = buf;
    auto len = static_cast<uint32_t>(sizeof buf);
    LONG rc = RegEnumKeyExA(FCurrentKey, i, name, &len);
    while (rc == ERROR_MORE_DATA) {
      big.resize(std::max(big.size() * 2, sizeof buf * 2));
      name = big.data();
      len = static_cast<uint32_t>(big.size());
      rc = RegEnumKeyExA(FCurrentKey, i, name, &len);
    }
    if (rc != ERROR_SUCCESS) break;
    if (count == names.size()) names.emplace_back();
    names[count++].assign(name, len);
  }
  return count;
}

void TRegistry::GetValueNames(TStringList& strings) const {
  strings.Clear();
  uint32_t count = 0;
  if (FCurrentKey == 0 || RegQueryInfoKeyA(FCurrentKey, nullptr, nullptr, &count, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (RegEnumValueA(FCurrentKey, i, &name, nullptr) != ERROR_SUCCESS) break;
    strings.Add(std::move(name));
  }
}

bool TRegistry::HasSubKeys() const {
  uint32_t count = 0;
  return FCurrentKey != 0 &&
         RegQueryInfoKeyA(FCurrentKey, &count, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS && count > 0;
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
  WriteRaw(name, REG_DWORD,
           {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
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
  FAccess =
      STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | (saved & (KEY_WOW64_64KEY | KEY_WOW64_32KEY));
  const HKEY temp = GetKey(key);
  FAccess = saved;
  if (temp != 0) RegCloseKey(temp);
  return temp != 0;
}

bool TRegistry::DeleteKey(const std::string& key) {
  const bool relative = IsRelative(key);
  const std::string_view s = StripLeading(key);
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
