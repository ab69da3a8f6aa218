// Choosing the display from the setting, the program's wish and the window system's presence.
#include "ui/display/DisplayChoice.h"

namespace platform {

TDisplayChoice ChooseDisplay(std::string_view setting, bool wantWindow, bool windowSystemPresent) {
  if (setting == "headless") return {dkHeadless, {}};
  if (setting == "sdl") return {dkSdl, {}};
  if (!setting.empty())
    return {dkHeadless, "REGSWEEP_DISPLAY is \"" + std::string(setting) + "\"; it takes headless or sdl"};
  return {wantWindow && windowSystemPresent ? dkSdl : dkHeadless, {}};
}

}  // namespace platform
