// Registry calls over the current machine's store.
#include "platform/registry/RegApi.h"

#include <cstring>

#include "platform/Machine.h"
#include "platform/registry/RegData.h"

namespace platform {

namespace {
TRegistryStore& Store() { return CurrentMachine().Registry; }

// The key behind a handle (both sides of a merged key); sets rc for a bad or deleted handle.
TRegKeyRef Ref(HKEY key, LONG& rc) {
  const TRegKeyRef r = Store().ResolveRef(key);
  if (!r) {
    rc = ERROR_INVALID_HANDLE;
    return {};
  }
  if (r.First->Deleted()) {
    rc = ERROR_KEY_DELETED;
    return {};
  }
  rc = ERROR_SUCCESS;
  return r;
}

TRegKeyNode* Node(HKEY key, LONG& rc) { return Ref(key, rc).First; }

// The value a read sees: the user's side first.
const TRegValue* FindValue(const TRegKeyRef& r, const std::string& name) {
  const TRegValue* v = r.First->FindValue(name);
  return v || !r.Second ? v : r.Second->FindValue(name);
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
  const TRegKeyRef base = Ref(key, rc);
  if (!base) return rc;
  const TRegKeyRef n = Store().FindRef(base, subKey);
  if (!n) return ERROR_FILE_NOT_FOUND;
  *result = Store().OpenHandle(n, access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY key, const std::string& subKey, uint32_t access, HKEY* result, bool* created) {
  *result = 0;
  LONG rc;
  const TRegKeyRef base = Ref(key, rc);
  if (!base) return rc;
  const TRegKeyRef n = Store().CreateRef(base, subKey, created);
  if (!n) return ERROR_INVALID_PARAMETER;
  *result = Store().OpenHandle(n, access);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) { return Store().CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

LONG RegEnumKeyExA(HKEY key, uint32_t index, char* name, uint32_t* nameLen) {
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  const TRegKeyNode* sub = nullptr;
  if (r.Merged()) {
    const auto& list = Store().Listing(key, r).Subkeys;
    if (index < list.size()) sub = list[index];
  } else if (index < r.First->Subkeys().size()) {
    sub = r.First->Subkeys()[index].get();
  }
  if (!sub) return ERROR_NO_MORE_ITEMS;
  const std::string& s = sub->Name();
  if (!name || *nameLen < s.size() + 1) return ERROR_MORE_DATA;
  std::memcpy(name, s.c_str(), s.size() + 1);
  *nameLen = static_cast<uint32_t>(s.size());
  return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY key, uint32_t index, std::string* name, uint32_t* type) {
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  const TRegValue* found = nullptr;
  if (r.Merged()) {
    const auto& list = Store().Listing(key, r).Values;
    if (index < list.size()) found = list[index];
  } else if (index < r.First->Values().size()) {
    found = &r.First->Values()[index];
  }
  if (!found) return ERROR_NO_MORE_ITEMS;
  const TRegValue& v = *found;
  if (name) *name = v.Name;
  if (type) *type = v.Type;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* dataLen) {
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  const TRegValue* v = FindValue(r, name);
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
  if (!ValueNameFits(name)) return ERROR_INVALID_PARAMETER;
  std::vector<uint8_t> bytes(data, data + dataLen);
  if (IsTextType(type)) bytes = CodePageToRegData(std::string(bytes.begin(), bytes.end()));
  n->SetValue(name, type, std::move(bytes));
  return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY key, const std::string& name) {
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  // The value a read would see is the one removed.
  const bool gone = r.First->DeleteValue(name) || (r.Second && r.Second->DeleteValue(name));
  return gone ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegDeleteKeyA(HKEY key, const std::string& subKey) {
  LONG rc;
  const TRegKeyRef base = Ref(key, rc);
  if (!base) return rc;
  if (subKey.empty()) return ERROR_INVALID_PARAMETER;
  // In a merged view the user's copy is removed when there is one, as writes go there.
  TRegKeyNode* target = Store().FindRef(base, subKey).First;
  if (!target || !target->Parent()) return ERROR_FILE_NOT_FOUND;
  if (!target->Subkeys().empty()) return ERROR_ACCESS_DENIED;
  return target->Parent()->RemoveSubkey(target->Name()) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegQueryInfoKeyA(HKEY key, TRegQueryInfo* info) {
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  *info = TRegQueryInfo{};
  auto addKey = [&](const TRegKeyNode& s) {
    ++info->SubKeys;
    info->MaxSubKeyLen = std::max(info->MaxSubKeyLen, static_cast<uint32_t>(s.Name().size()));
  };
  auto addValue = [&](const TRegValue& v) {
    ++info->Values;
    info->MaxValueNameLen = std::max(info->MaxValueNameLen, static_cast<uint32_t>(v.Name.size()));
    info->MaxValueLen = std::max(info->MaxValueLen, static_cast<uint32_t>(Outward(v).size()));
  };
  if (r.Merged()) {
    const TMergedListing& l = Store().Listing(key, r);
    for (const TRegKeyNode* s : l.Subkeys) addKey(*s);
    for (const TRegValue* v : l.Values) addValue(*v);
  } else {
    for (const auto& s : r.First->Subkeys()) addKey(*s);
    for (const auto& v : r.First->Values()) addValue(v);
  }
  return ERROR_SUCCESS;
}

LONG RegDeleteKeyExA_Entry(HKEY key, const char* subKey, uint32_t, uint32_t) {
  // The store has one view, so the view selector in the access mask changes nothing.
  return RegDeleteKeyA(key, subKey ? subKey : "");
}

}  // namespace platform
