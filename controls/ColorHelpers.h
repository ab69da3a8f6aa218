// Darker and lighter shades of a colour, as the styled buttons derive their edge and face colours.
#pragma once

#include "ui/base/Colors.h"

namespace controls {

using platform::TColor;

// Each of red, green and blue loses its share v / 255 * amount (255 gives black).
TColor GetDarkenColor(TColor color, int amount);
// Each component gains v / 255 * amount, at most 255; a zero component becomes 127 whatever the amount.
TColor GetLightenColor(TColor color, int amount);

}  // namespace controls
