// Registry calls over the current machine's store.
#include "platform/registry/RegApi.h"

#include <cstring>

#include "platform/Machine.h"
#include "platform/registry/RegData.h"

namespace platform {

namespace {
TRegistryStore& Store() { return CurrentMachine().Registry; }

// The key behind a handle; sets rc for a bad or deleted handle.
TRegKeyNode* Node(HKEY key, LONG& rc) {
  TRegKeyNode* n = Store().Resolve(key);
  if (!n) {
    rc = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  if (n->Deleted()) {
    rc = ERROR_KEY_DELETED;
    return nullptr;
  }
  rc = ERROR_SUCCESS;
  return n;
}

// The data as the single-byte calls hand it out.
std::vector<uint8_t> Outward(const TRegValue& v) {
  if (!IsTextType(v.Type)) return v.Data;
  const std::string text = RegDataToCodePage(v.Data);
  return std::vector<uint8_t>(text.begin(), text.end());
}
}  // namespace

LONG RegOpenKeyExA(HKEY key, const std::string& subKey, uint32_t, uint32_t access, HKEY* result) {
  *result = 0;
  LONG rc;
  TRegKeyNode* base = Node(key, rc);
  if (!base) return rc;
  TRegKeyNode* n = Store().Find(base, subKey);
  if (!n) return ERROR_FILE_NOT_FOUND;
  *result = Store().OpenHandle(n, access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY key, const std::string& subKey, uint32_t access, HKEY* result, bool* created) {
  *result = 0;
  LONG rc;
  TRegKeyNode* base = Node(key, rc);
  if (!base) return rc;
  TRegKeyNode* n = Store().Create(base, subKey, created);
  if (!n) return ERROR_INVALID_PARAMETER;
  *result = Store().OpenHandle(n, access);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) { return Store().CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

LONG RegEnumKeyExA(HKEY key, uint32_t index, char* name, uint32_t* nameLen) {
  LONG rc;
  TRegKeyNode* n = Node(key, rc);
  if (!n) return rc;
  if (index >= n->Subkeys().size()) return ERROR_NO_MORE_ITEMS;
  const std::string& s = n->Subkeys()[index]->Name();
  if (!name || *nameLen < s.size() + 1) return ERROR_MORE_DATA;
  std::memcpy(name, s.c_str(), s.size() + 1);
  *nameLen = static_cast<uint32_t>(s.size());
  return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY key, uint32_t index, std::string* name, uint32_t* type) {
  LONG rc;
  TRegKeyNode* n = Node(key, rc);
  if (!n) return rc;
  if (index >= n->Values().size()) return ERROR_NO_MORE_ITEMS;
  const TRegValue& v = n->Values()[index];
  if (name) *name = v.Name;
  if (type) *type = v.Type;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* dataLen) {
  LONG rc;
  TRegKeyNode* n = Node(key, rc);
  if (!n) return rc;
  const TRegValue* v = n->FindValue(name);
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->Type;
  if (!dataLen) return ERROR_SUCCESS;
  const std::vector<uint8_t> out = Outward(*v);
  const auto size = static_cast<uint32_t>(out.size());
  if (!data) {
    *dataLen = size;
    return ERROR_SUCCESS;
  }
  if (*dataLen < size) {
    *dataLen = size;
    return ERROR_MORE_DATA;
  }
  if (size) std::memcpy(data, out.data(), size);
  *dataLen = size;
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const std::string& name, uint32_t type, const uint8_t* data, uint32_t dataLen) {
  LONG rc;
  TRegKeyNode* n = Node(key, rc);
  if (!n) return rc;
  std::vector<uint8_t> bytes(data, data + dataLen);
  if (IsTextType(type)) bytes = CodePageToRegData(std::string(bytes.begin(), bytes.end()));
  n->SetValue(name, type, std::move(bytes));
  return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY key, const std::string& name) {
  LONG rc;
  TRegKeyNode* n = Node(key, rc);
  if (!n) return rc;
  return n->DeleteValue(name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegDeleteKeyA(HKEY key, const std::string& subKey) {
  LONG rc;
  TRegKeyNode* base = Node(key, rc);
  if (!base) return rc;
  if (subKey.empty()) return ERROR_INVALID_PARAMETER;
  TRegKeyNode* target = Store().Find(base, subKey);
  if (!target || !target->Parent()) return ERROR_FILE_NOT_FOUND;
  if (!target->Subkeys().empty()) return ERROR_ACCESS_DENIED;
  return target->Parent()->RemoveSubkey(target->Name()) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegQueryInfoKeyA(HKEY key, TRegQueryInfo* info) {
  LONG rc;
  TRegKeyNode* n = Node(key, rc);
  if (!n) return rc;
  *info = TRegQueryInfo{};
  info->SubKeys = static_cast<uint32_t>(n->Subkeys().size());
  for (const auto& s : n->Subkeys())
    info->MaxSubKeyLen = std::max(info->MaxSubKeyLen, static_cast<uint32_t>(s->Name().size()));
  info->Values = static_cast<uint32_t>(n->Values().size());
  for (const auto& v : n->Values()) {
    info->MaxValueNameLen = std::max(info->MaxValueNameLen, static_cast<uint32_t>(v.Name.size()));
    info->MaxValueLen = std::max(info->MaxValueLen, static_cast<uint32_t>(Outward(v).size()));
  }
  return ERROR_SUCCESS;
}

LONG RegDeleteKeyExA_Entry(HKEY key, const char* subKey, uint32_t, uint32_t) {
  // The store has one view, so the view selector in the access mask changes nothing.
  return RegDeleteKeyA(key, subKey ? subKey : "");
}

}  // namespace platform
