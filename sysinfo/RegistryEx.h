// TRegistryEx: the registry object with deletion and existence tests in the 64-bit view.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry/Registry.h"

namespace sysinfo {

class TRegistryEx : public platform::TRegistry {
 public:
  TRegistryEx(uint32_t access, bool isWin64);

  bool IsWin64() const { return FIsWin64; }
  // Deletes the key with all its subkeys.
  bool DeleteKeyEx(const std::string& key);
  // Tells whether the key exists.
  bool KeyExistsEx(const std::string& key);

 private:
  const bool FIsWin64;
};

}  // namespace sysinfo
