// SetFormShape: rounds the corners of a window by giving it a rounded-rectangle region.
#pragma once

#include "ui/vcl/Messages.h"

namespace controls {

// The window takes the region from (0, 0) to (width, height) whose corners are quarter ellipses of
// corner x corner pixels, and is redrawn. The fourth number is not used. A handle that names no window
// is left alone.
void SetFormShape(platform::HWND window, int width, int height, int unused, int corner);

}  // namespace controls
