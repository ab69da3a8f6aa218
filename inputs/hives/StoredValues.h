// Typed reads straight from the registry store, for the platform's own setup code (boot links, the
// profile of an offline installation), which runs before any registry object exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TRegistryStore;

// A string-type value (REG_SZ or REG_EXPAND_SZ) in the code page, up to its terminator; nullopt when the key
// or value is missing or of another type.
std::optional<std::string> StoredString(const TRegistryStore& store, std::string_view keyFullName,
                                        std::string_view name);
// A REG_DWORD value; nullopt when missing, of another type or shorter than four bytes.
std::optional<uint32_t> StoredDword(const TRegistryStore& store, std::string_view keyFullName, std::string_view name);

}  // namespace platform
