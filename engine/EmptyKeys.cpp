// IsEmpty: whether a key holds no values, and with its subkeys none either.
#include "engine/RegistryScanner.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"

namespace engine {

bool TRegistryScan::IsEmpty(uint32_t rootKey, const std::u16string& key, bool recursive) {
  if (!FRegistry) return false;
  sysinfo::TRegistryEx& reg = *FRegistry;
  struct TCloseKey {
    sysinfo::TRegistryEx& Reg;
    ~TCloseKey() { Reg.CloseKey(); }
  } close{reg};
  reg.SetRootKey(rootKey);
  const std::string path = platform::FromWide(key);
  if (!reg.OpenKey(path, false)) return false;
  platform::TRegKeyInfo info;
  if (!reg.GetKeyInfo(info) || info.NumValues > 0) return false;
  if (!recursive || info.NumSubKeys == 0) return true;
  platform::TStringList names;
  reg.GetKeyNames(names);
  for (const std::string& name : names)
    if (!IsEmpty(rootKey, platform::ToWide(path + "\\" + name), recursive)) return false;
  return true;
}

}  // namespace engine
