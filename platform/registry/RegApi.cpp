// Registry calls over the current machine's store.
#include "platform/registry/RegApi.h"

#include <algorithm>
#include <cstring>

#include "platform/Machine.h"
#include "platform/registry/EnumerationFastPaths.h"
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
const TRegValue* FindValue(const TRegKeyRef& r, std::string_view name) {
  const TRegValue* v = r.First->FindValue(name);
  return v || !r.Second ? v : r.Second->FindValue(name);
}

// The size of the data as the single-byte calls hand it out.
uint32_t OutwardSize(const TRegValue& v) {
  const size_t size = IsTextType(v.Type) ? RegDataToCodePage(v.Data.Bytes(), nullptr, 0) : v.Data.size();
  return static_cast<uint32_t>(size);
}

// The data as the single-byte calls hand it out, into the caller's buffer (Windows' size protocol).
LONG CopyOutward(const TRegValue& v, uint8_t* data, uint32_t* dataLen) {
  const size_t room = data ? *dataLen : 0;
  size_t size = v.Data.size();
  if (IsTextType(v.Type))
    size = RegDataToCodePage(v.Data.Bytes(), reinterpret_cast<char*>(data), room);
  else if (size <= room && size)
    std::memcpy(data, v.Data.data(), size);
  *dataLen = static_cast<uint32_t>(size);
  return data && size > room ? ERROR_MORE_DATA : ERROR_SUCCESS;
}

// The subkey at index in enumeration order (the merged list for a merged key); null past the last.
const TRegKeyNode* SubkeyAt(HKEY key, const TRegKeyRef& r, uint32_t index) {
  if (r.Merged()) {
    const auto& list = Store().Listing(key, r).Subkeys;
    return index < list.size() ? list[index] : nullptr;
  }
  const auto& list = r.First->Subkeys();
  return index < list.size() ? list[index].get() : nullptr;
}
}  // namespace

LONG RegOpenKeyExA(HKEY key, std::string_view subKey, uint32_t, uint32_t access, HKEY* result) {
  *result = 0;
  LONG rc;
  const TRegKeyRef base = Ref(key, rc);
  if (!base) return rc;
  const TRegKeyRef n = Store().FindRef(base, subKey);
  if (!n) return ERROR_FILE_NOT_FOUND;
  *result = Store().OpenHandle(n, access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY key, std::string_view subKey, uint32_t access, HKEY* result, bool* created) {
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
  const TRegKeyNode* sub = SubkeyAt(key, r, index);
  if (!sub) return ERROR_NO_MORE_ITEMS;
  const std::string& s = sub->Name();
  if (!name || *nameLen < s.size() + 1) return ERROR_MORE_DATA;
  std::memcpy(name, s.c_str(), s.size() + 1);
  *nameLen = static_cast<uint32_t>(s.size());
  return ERROR_SUCCESS;
}

// Declared with the other enumeration fast paths; here for the handle internals it shares with the calls.
LONG OpenSubkeyAt(HKEY key, uint32_t index, uint32_t access, HKEY* result) {
  *result = 0;
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  if (r.Merged()) {
    // A merged key's subkey has two sides, which the lookup by name finds.
    const TRegKeyNode* sub = SubkeyAt(key, r, index);
    return sub ? RegOpenKeyExA(key, sub->Name(), 0, access, result) : ERROR_NO_MORE_ITEMS;
  }
  const auto& subkeys = r.First->Subkeys();
  if (index >= subkeys.size()) return ERROR_NO_MORE_ITEMS;
  TRegKeyNode* sub = subkeys[index].get();
  // A link is followed, and a name that is not one path component leads where its components lead.
  const std::string& name = sub->Name();
  if (!sub->LinkTarget().empty() || name.empty() || name.find('\\') != std::string::npos)
    return RegOpenKeyExA(key, name, 0, access, result);
  *result = Store().OpenHandle(sub, access);
  return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY key, uint32_t index, std::string* name, uint32_t* type, uint8_t* data, uint32_t* dataLen) {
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
  return dataLen ? CopyOutward(v, data, dataLen) : ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, std::string_view name, uint32_t* type, uint8_t* data, uint32_t* dataLen) {
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  const TRegValue* v = FindValue(r, name);
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->Type;
  return dataLen ? CopyOutward(*v, data, dataLen) : ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, std::string_view name, uint32_t type, const uint8_t* data, uint32_t dataLen) {
  LONG rc;
  TRegKeyNode* n = Node(key, rc);
  if (!n) return rc;
  if (!ValueNameFits(name)) return ERROR_INVALID_PARAMETER;
  std::vector<uint8_t> bytes = IsTextType(type)
                                   ? CodePageToRegData(std::string_view(reinterpret_cast<const char*>(data), dataLen))
                                   : std::vector<uint8_t>(data, data + dataLen);
  n->SetValue(name, type, std::move(bytes));
  return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY key, std::string_view name) {
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  // The value a read would see is the one removed.
  const bool gone = r.First->DeleteValue(name) || (r.Second && r.Second->DeleteValue(name));
  return gone ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegDeleteKeyA(HKEY key, std::string_view subKey) {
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
  TRegQueryInfo q;
  const LONG rc = RegQueryInfoKeyA(key, &q.SubKeys, &q.MaxSubKeyLen, &q.Values, &q.MaxValueNameLen, &q.MaxValueLen);
  if (rc == ERROR_SUCCESS) *info = q;
  return rc;
}

LONG RegQueryInfoKeyA(HKEY key, uint32_t* subKeys, uint32_t* maxSubKeyLen, uint32_t* values, uint32_t* maxValueNameLen,
                      uint32_t* maxValueLen) {
  LONG rc;
  const TRegKeyRef r = Ref(key, rc);
  if (!r) return rc;
  const TMergedListing* merged = r.Merged() ? &Store().Listing(key, r) : nullptr;
  if (subKeys) *subKeys = static_cast<uint32_t>(merged ? merged->Subkeys.size() : r.First->Subkeys().size());
  if (values) *values = static_cast<uint32_t>(merged ? merged->Values.size() : r.First->Values().size());
  if (maxSubKeyLen) {
    size_t longest = 0;
    if (merged)
      for (const TRegKeyNode* s : merged->Subkeys) longest = std::max(longest, s->Name().size());
    else
      for (const auto& s : r.First->Subkeys()) longest = std::max(longest, s->Name().size());
    *maxSubKeyLen = static_cast<uint32_t>(longest);
  }
  if (maxValueNameLen || maxValueLen) {
    uint32_t longestName = 0, longestData = 0;
    auto addValue = [&](const TRegValue& v) {
      longestName = std::max(longestName, static_cast<uint32_t>(v.Name.size()));
      if (maxValueLen) longestData = std::max(longestData, OutwardSize(v));
    };
    if (merged)
      for (const TRegValue* v : merged->Values) addValue(*v);
    else
      for (const auto& v : r.First->Values()) addValue(v);
    if (maxValueNameLen) *maxValueNameLen = longestName;
    if (maxValueLen) *maxValueLen = longestData;
  }
  return ERROR_SUCCESS;
}

LONG RegDeleteKeyExA_Entry(HKEY key, const char* subKey, uint32_t, uint32_t) {
  // The store has one view, so the view selector in the access mask changes nothing.
  return RegDeleteKeyA(key, subKey ? subKey : "");
}

}  // namespace platform
