// Giving a real window the shape of a window region. On X11 the region becomes the window's bounding and
// input shape (the SHAPE extension) directly: SDL's own shaped windows, as Debian's SDL 2.26 builds them,
// report success and leave the window rectangular. Where there is no X11 window (Wayland, say) the window
// stays rectangular and the parts outside the region show as the form drew them.
#pragma once

#include "ui/drawing/DeviceContext.h"

struct SDL_Window;

namespace platform {

// region nullptr: the whole rectangle again. True when the window system took the shape.
bool ShapeWindow(SDL_Window* window, const TRegion* region, int width, int height);

}  // namespace platform
