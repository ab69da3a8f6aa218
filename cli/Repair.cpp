// The removals of a repair.
#include "cli/Repair.h"

#include "platform/Machine.h"
#include "platform/registry/RegistryStore.h"
#include "sysinfo/RegistryEx.h"

namespace cli {

using namespace platform;

namespace {
// "ROOT\path" as the registry object's root and a path from it.
HKEY SplitStoredName(const std::string& fullName, std::string& path) {
  const size_t slash = fullName.find('\\');
  path = slash == std::string::npos ? "" : fullName.substr(slash);
  return RootKeyFromName(std::string_view(fullName).substr(0, slash));
}
}  // namespace

std::vector<std::string> MakeRemovals(const std::vector<TRemoval>& removals, sysinfo::TRegistryEx& registry) {
  const TRegistryStore& store = CurrentMachine().Registry;
  std::vector<std::string> problems;
  for (const auto& r : removals) {
    std::string path;
    registry.SetRootKey(SplitStoredName(r.FullName, path));
    std::string problem;
    if (r.WholeKey) {
      // The answer alone is not enough: in the 64-bit view the subkeys go before the key itself can fail.
      registry.DeleteKeyEx(path);
      if (store.FindFullName(r.FullName)) problem = "the key could not be deleted (the backup holds all of it)";
    } else if (!registry.OpenKey(path, false)) {
      problem = "the key could not be opened";
    } else {
      if (!registry.DeleteValue(r.ValueName)) problem = "the value could not be deleted";
      registry.CloseKey();
    }
    problems.push_back(problem);
  }
  return problems;
}

void MakeRemovals(const std::vector<TRemoval>& removals, TRegistryStore& store) {
  for (const auto& r : removals) {
    if (r.WholeKey) {
      store.DeleteFullName(r.FullName);
    } else if (TRegKeyNode* key = store.FindFullName(r.FullName)) {
      key->DeleteValue(r.ValueName);
    }
  }
}

}  // namespace cli
