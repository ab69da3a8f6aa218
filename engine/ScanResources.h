// The scan resources a host hands to a scan: its exclusion list and the unwanted-software database.
#pragma once

namespace engine {

class TScanResources {
 public:
  TScanResources() = default;
  virtual ~TScanResources() = default;
  TScanResources(const TScanResources&) = delete;
  TScanResources& operator=(const TScanResources&) = delete;
};

}  // namespace engine
