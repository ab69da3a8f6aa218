// The glossy disc picture "mypie" that the glass pie chart blends over its drawing.
#pragma once

#include <memory>

#include "ui/drawing/Bitmap.h"

namespace controls {

// The decoded picture, 400 x 360 at 24 bits; registers the unit's resources on first use.
std::unique_ptr<platform::TBitmap> LoadGlassPiePicture();

}  // namespace controls
