// The registry object's forms of the enumeration fast paths.
#include "platform/registry/EnumerationFastPaths.h"

#include "platform/registry/RegApi.h"
#include "platform/registry/Registry.h"

namespace platform {

HKEY OpenSubkeyAt(const TRegistry& registry, uint32_t index) {
  HKEY result = 0;
  if (registry.CurrentKey() != 0) OpenSubkeyAt(registry.CurrentKey(), index, registry.Access(), &result);
  return result;
}

bool ReadValueAt(const TRegistry& registry, uint32_t index, std::string& name, uint32_t& type,
                 std::vector<uint8_t>& data, uint32_t& size) {
  const HKEY key = registry.CurrentKey();
  if (key == 0) return false;
  // A null buffer would ask only for the size.
  if (data.empty()) data.resize(256);
  size = static_cast<uint32_t>(data.size());
  LONG rc = RegEnumValueA(key, index, &name, &type, data.data(), &size);
  if (rc == ERROR_MORE_DATA) {
    data.resize(size);
    rc = RegEnumValueA(key, index, &name, &type, data.data(), &size);
  }
  return rc == ERROR_SUCCESS;
}

}  // namespace platform
