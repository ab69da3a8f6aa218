// The single-byte registry calls over the current machine's store, with Windows' results: string-type data is
// converted between the stored UTF-16LE and the code page; sizes count bytes, names count characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry/RegistryTypes.h"

namespace platform {

LONG RegOpenKeyExA(HKEY key, std::string_view subKey, uint32_t options, uint32_t access, HKEY* result);
// A new key name past 255 characters or a key deeper than 512 levels gives ERROR_INVALID_PARAMETER, and
// nothing is created; an empty component gives it after the keys before it were made.
LONG RegCreateKeyExA(HKEY key, std::string_view subKey, uint32_t access, HKEY* result, bool* created = nullptr);
LONG RegCloseKey(HKEY key);

// name: a buffer of *nameLen characters; on success *nameLen is the name's length without the terminator.
// A buffer too small for name and terminator gives ERROR_MORE_DATA.
LONG RegEnumKeyExA(HKEY key, uint32_t index, char* name, uint32_t* nameLen);
// With dataLen set, the data too, as RegQueryValueExA gives it: with data null *dataLen receives the size;
// with a buffer too small, ERROR_MORE_DATA and the size (name and type are still given).
LONG RegEnumValueA(HKEY key, uint32_t index, std::string* name, uint32_t* type, uint8_t* data = nullptr,
                   uint32_t* dataLen = nullptr);

// With data null, *dataLen receives the size; with a buffer too small, ERROR_MORE_DATA and the size.
LONG RegQueryValueExA(HKEY key, std::string_view name, uint32_t* type, uint8_t* data, uint32_t* dataLen);
// A value name past 16,383 characters gives ERROR_INVALID_PARAMETER.
LONG RegSetValueExA(HKEY key, std::string_view name, uint32_t type, const uint8_t* data, uint32_t dataLen);
LONG RegDeleteValueA(HKEY key, std::string_view name);
// Fails with ERROR_ACCESS_DENIED when the key has subkeys, as Windows does.
LONG RegDeleteKeyA(HKEY key, std::string_view subKey);

struct TRegQueryInfo {
  uint32_t SubKeys = 0;
  uint32_t MaxSubKeyLen = 0;
  uint32_t Values = 0;
  uint32_t MaxValueNameLen = 0;
  uint32_t MaxValueLen = 0;
};
LONG RegQueryInfoKeyA(HKEY key, TRegQueryInfo* info);
// Only the counts asked for (a null pointer skips one); the longest data is the only one that costs a pass
// over the key's data.
LONG RegQueryInfoKeyA(HKEY key, uint32_t* subKeys, uint32_t* maxSubKeyLen, uint32_t* values, uint32_t* maxValueNameLen,
                      uint32_t* maxValueLen);

// The entry that "advapi32.dll" exports under "RegDeleteKeyExA"; looked up by name by its callers.
LONG RegDeleteKeyExA_Entry(HKEY key, const char* subKey, uint32_t access, uint32_t reserved);
using TRegDeleteKeyExA = LONG (*)(HKEY, const char*, uint32_t, uint32_t);

}  // namespace platform
