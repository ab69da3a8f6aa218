// Which display a program starts with. REGSWEEP_DISPLAY=headless or sdl forces one; without it, a program
// that asks for a window gets the SDL display when a window system is there (DISPLAY or WAYLAND_DISPLAY
// set), and everything else, the tests and `regsweep gallery DIR` among them, stays headless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum TDisplayKind : uint8_t { dkHeadless, dkSdl };

struct TDisplayChoice {
  TDisplayKind Kind = dkHeadless;
  // Empty when the choice can be used; otherwise what is wrong (an unknown setting).
  std::string Error;
};

// setting: the value of REGSWEEP_DISPLAY (empty when unset).
TDisplayChoice ChooseDisplay(std::string_view setting, bool wantWindow, bool windowSystemPresent);

}  // namespace platform
