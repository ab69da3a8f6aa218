// Typed reads from the registry store.
#include "inputs/hives/StoredValues.h"

#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"

namespace platform {

namespace {
const TRegValue* Find(const TRegistryStore& store, std::string_view key, std::string_view name) {
  const TRegKeyNode* n = store.FindFullName(key);
  return n ? n->FindValue(name) : nullptr;
}
}  // namespace

std::optional<std::string> StoredString(const TRegistryStore& store, std::string_view keyFullName,
                                        std::string_view name) {
  const TRegValue* v = Find(store, keyFullName, name);
  if (!v || (v->Type != REG_SZ && v->Type != REG_EXPAND_SZ)) return std::nullopt;
  std::string text = RegDataToCodePage(v->Data);
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

std::optional<uint32_t> StoredDword(const TRegistryStore& store, std::string_view keyFullName, std::string_view name) {
  const TRegValue* v = Find(store, keyFullName, name);
  if (!v || v->Type != REG_DWORD || v->Data.size() < 4) return std::nullopt;
  return v->Data[0] | (v->Data[1] << 8) | (v->Data[2] << 16) | (static_cast<uint32_t>(v->Data[3]) << 24);
}

}  // namespace platform
