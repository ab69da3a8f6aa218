// Fast paths of enumeration that Windows does not offer: a subkey opened, or a value read with its data, by
// its position in enumeration order instead of by its name. Walking every key of a hive, the export would
// otherwise look each subkey and each value up again by the name it has just enumerated; the store can hand
// them out by position at no cost. They are named for what they do, not as registry calls, so that nobody
// takes them for a Windows function: code meant to match Windows uses the calls of RegApi.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/RegistryTypes.h"

namespace platform {

class TRegistry;

// Opens the subkey RegEnumKeyExA gives at index, as RegOpenKeyExA opens it by that name (links followed,
// both sides of a merged key); ERROR_NO_MORE_ITEMS past the last. Lives in RegApi.cpp beside the handle
// internals it shares with the calls.
LONG OpenSubkeyAt(HKEY key, uint32_t index, uint32_t access, HKEY* result);

// The subkey of the registry object's open key at index in GetKeyNames' order, opened with the object's
// access mask as GetKey opens it by its name; 0 past the last one or with no key open.
HKEY OpenSubkeyAt(const TRegistry& registry, uint32_t index);

// The value of the open key at index in enumeration order: its name, platform type number and data as the
// single-byte calls give them, the data in data (grown when short, never shrunk) with its length in size;
// false past the last value or with no key open.
bool ReadValueAt(const TRegistry& registry, uint32_t index, std::string& name, uint32_t& type,
                 std::vector<uint8_t>& data, uint32_t& size);

}  // namespace platform
