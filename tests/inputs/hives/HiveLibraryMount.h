// Mounting a hive the straightforward way, each name, list and value through its own libhivex call: what the
// mount must give, store and errors alike.
#pragma once

#include <string>
#include <string_view>

#include "inputs/hives/HiveFile.h"

namespace hivetest {

platform::THiveInfo LibraryMountHive(platform::TRegistryStore& store, std::string_view mountPath,
                                     const std::string& file);

}  // namespace hivetest
