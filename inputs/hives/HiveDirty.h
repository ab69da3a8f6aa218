// Whether Windows would take a hive file as it stands on disk, or replay something over it first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Why Windows would not take this hive as it stands on disk, or empty: its two sequence numbers differ (it was
// not cleanly written), or a transaction log beside it (NAME.LOG, NAME.LOG1, NAME.LOG2, names matched without
// regard to case) holds entries newer than the hive. bytes are the hive file's, file its name.
std::string HiveDirtyReason(const std::string& file, const std::vector<uint8_t>& bytes);

}  // namespace platform
