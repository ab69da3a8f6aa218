// Hive files as the destinations of changed keys.
#include "cli/RepairTargets.h"

#include "platform/Exception.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace cli {

using namespace platform;

// The character after the shared prefix must be a backslash or the end, so siblings stay apart:
// HKLM\Software is not within HKLM\Soft, because a 'w' follows the prefix.
bool KeyWithin(std::string_view fullName, std::string_view base) {
  if (fullName.size() < base.size() || !SameText(fullName.substr(0, base.size()), base)) return false;
  return fullName.size() == base.size() || fullName[base.size()] == '\\';
}

std::string StoredFullName(const TRegKeyNode& key) {
  const TRegKeyNode* top = &key;
  while (top->Parent()) top = top->Parent();
  const std::string path = key.Path();
  // A root has an empty path, so its name stands alone without a trailing backslash.
  return path.empty() ? top->Name() : top->Name() + "\\" + path;
}

THiveTargets::THiveTargets(const std::vector<THiveInfo>& mounted) {
  for (size_t i = 0; i < mounted.size(); ++i) {
    bool replaced = false;
    // Only later mounts are compared: one at the same place or above hides this one entirely,
    // while a deeper one takes over just a part and leaves both in the list.
    for (size_t j = i + 1; j < mounted.size(); ++j)
      replaced = replaced || KeyWithin(mounted[i].FullName, mounted[j].FullName);
    if (!replaced) FHives.push_back(mounted[i]);
  }
}

// The longest mount point containing the name wins, so a key below a nested mount belongs to the
// inner hive.
int THiveTargets::HiveOf(std::string_view fullName) const {
  int best = -1;
  for (size_t i = 0; i < FHives.size(); ++i)
    if (KeyWithin(fullName, FHives[i].FullName) &&
        (best < 0 || FHives[i].FullName.size() > FHives[static_cast<size_t>(best)].FullName.size()))
      best = static_cast<int>(i);
  return best;
}

std::vector<std::string> THiveTargets::MountsWithin(std::string_view fullName) const {
  std::vector<std::string> out;
  for (const auto& h : FHives)
    if (KeyWithin(h.FullName, fullName)) out.push_back(h.FullName);
  return out;
}

}  // namespace cli
