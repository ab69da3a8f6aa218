// Where a repair's changes are kept: the hive files mounted for the command, each holding the keys below its
// mount point that no later or deeper mount took over; anything else lives only in the loaded registry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inputs/hives/HiveFile.h"

namespace platform {
class TRegistryStore;
class TRegKeyNode;
}  // namespace platform

namespace cli {

// Whether the full key name is base or below it (names compared without regard to case).
bool KeyWithin(std::string_view fullName, std::string_view base);

// The full name of a key where the store keeps it: its root's name and its path through real parents, so
// no link and no merged view stands in between.
std::string StoredFullName(const platform::TRegKeyNode& key);

class THiveTargets {
 public:
  // Mounts replaced by a later mount at the same place or above it are dropped.
  explicit THiveTargets(const std::vector<platform::THiveInfo>& mounted);
  const std::vector<platform::THiveInfo>& Hives() const { return FHives; }
  // The hive that holds the key of this stored full name, or -1.
  int HiveOf(std::string_view fullName) const;
  // The mount points at the key or below it.
  std::vector<std::string> MountsWithin(std::string_view fullName) const;

 private:
  std::vector<platform::THiveInfo> FHives;
};

}  // namespace cli
