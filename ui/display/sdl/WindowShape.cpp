// Window shapes through the X server's SHAPE extension.
#include "ui/display/sdl/WindowShape.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace platform {

// Cuts an X11 window to a region by painting the region into a one-bit pixmap and setting that as
// both bounding and input shape, so the parts left out neither show nor take clicks. Without an
// X11 window, the extension or a pixmap it returns false and leaves the shape alone.
bool ShapeWindow(SDL_Window* window, const TRegion* region, int width, int height) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks this version, so it must be filled in before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  ::Display* x = info.info.x11.display;
  const ::Window w = info.info.x11.window;
  int event = 0, error = 0;
  if (!XShapeQueryExtension(x, &event, &error)) return false;
  if (!region) {
    XShapeCombineMask(x, w, ShapeBounding, 0, 0, None, ShapeSet);
    XShapeCombineMask(x, w, ShapeInput, 0, 0, None, ShapeSet);
    XFlush(x);
    return true;
  }
  // A one-bit mask, rows padded to whole bytes, lowest bit first.
  const int stride = (width + 7) / 8;
  // For width 10 the stride is 2 bytes, and pixel 9 is bit 1 of byte 1.
  std::vector<char> bits(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int px = 0; px < width; ++px)
      if (region->Contains(px, y)) bits[static_cast<size_t>(y) * stride + px / 8] |= static_cast<char>(1 << (px % 8));
  const Pixmap mask =
      XCreateBitmapFromData(x, w, bits.data(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!mask) return false;
  XShapeCombineMask(x, w, ShapeBounding, 0, 0, mask, ShapeSet);
  XShapeCombineMask(x, w, ShapeInput, 0, 0, mask, ShapeSet);
  XFreePixmap(x, mask);
  XFlush(x);
  return true;
}

}  // namespace platform
