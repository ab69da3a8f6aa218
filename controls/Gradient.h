// A two-colour linear fill drawn one pen line per row or column.
#pragma once

#include "ui/base/Colors.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/Geometry.h"

namespace controls {

// Rows from top to bottom (vertical) or columns from left to right run from startColor to endColor; the
// first line takes exactly the start colour and the last exactly the end colour. The pen is left as found.
void DrawGradientColor(platform::TCanvas& canvas, const platform::TRect& rect, platform::TColor startColor,
                       platform::TColor endColor, bool vertical);

}  // namespace controls
