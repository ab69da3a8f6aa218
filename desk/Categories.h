// The 23 scan categories as a person reads them on the window's buttons and headings.
#pragma once

#include <string>

#include "engine/ScanTypes.h"

namespace desk {

// The short caption of a category ("Custom controls"); for a value name outside the type, the name itself.
std::string CategoryCaption(engine::TScanType t);
std::string CategoryCaption(const std::string& valueName);
// A colour of its own for each category, for its slice of the pie.
uint32_t CategoryColor(engine::TScanType t);

}  // namespace desk
