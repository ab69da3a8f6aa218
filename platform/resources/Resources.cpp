// The process-wide table of compiled-in resources.
#include "platform/resources/Resources.h"

#include <mutex>
#include <vector>

#include "platform/text/Text.h"

namespace platform {
namespace {

struct TRegistry {
  std::mutex Lock;
  std::vector<TResourceEntry> Entries;
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

}  // namespace

void RegisterResources(std::span<const TResourceEntry> entries) {
  TRegistry& reg = Registry();
  std::lock_guard lock(reg.Lock);
  for (const TResourceEntry& e : entries) {
    bool replaced = false;
    for (TResourceEntry& old : reg.Entries) {
      if (old.Type == e.Type && SameText(old.Name, e.Name)) {
        old = e;
        replaced = true;
      }
    }
    if (!replaced) reg.Entries.push_back(e);
  }
}

std::span<const uint8_t> FindResourceData(int type, const std::string& name) {
  TRegistry& reg = Registry();
  std::lock_guard lock(reg.Lock);
  for (const TResourceEntry& e : reg.Entries)
    if (e.Type == type && SameText(e.Name, name)) return {e.Data, e.Size};
  return {};
}

std::span<const uint8_t> LoadResourceData(int type, const std::string& name) {
  auto data = FindResourceData(type, name);
  if (data.empty()) throw EResNotFound("Resource " + name + " not found");
  return data;
}

}  // namespace platform
