// Opening the display a program starts with: the choice of ui/display/DisplayChoice.h made from the
// environment (REGSWEEP_DISPLAY, and DISPLAY or WAYLAND_DISPLAY for a window system), then the display.
#pragma once

#include <memory>

#include "ui/display/Display.h"

namespace platform {

// The headless display unless a window is wanted (or forced) and can be had. Throws Exception when the
// setting is unknown, or when the SDL display was forced or chosen and cannot start.
std::unique_ptr<TDisplay> OpenDisplay(bool wantWindow);

}  // namespace platform
