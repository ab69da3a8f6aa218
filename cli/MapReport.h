// The figures of a volume's cluster map as text for a person or as one JSON document
// (cli/schema/map-report.schema.json).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "inputs/image/VolumeMap.h"

namespace cli {

// Where the picture was written, when it was.
struct TMapPicture {
  std::string File;
  int Width = 0, Height = 0;
  int32_t Cells = 0;
};

// The fragmented files' share of all files, in percent (0 for a volume without files).
double FragmentedShare(const platform::TVolumeMap& map);

nlohmann::ordered_json MapReportJson(const std::string& volume, const platform::TVolumeMap& map, size_t top,
                                     const TMapPicture* picture);
std::string MapReportText(const std::string& volume, const platform::TVolumeMap& map, size_t top,
                          const TMapPicture* picture);

}  // namespace cli
