// The display chosen from the environment.
#include "ui/display/sdl/OpenDisplay.h"

#include <cstdlib>

#include "platform/Exception.h"
#include "ui/display/DisplayChoice.h"
#include "ui/display/HeadlessDisplay.h"
#include "ui/display/sdl/SdlDisplay.h"

namespace platform {
namespace {

// Turns environment variables into a display object: Environment makes an unset variable and an
// empty one look alike, ChooseDisplay picks the kind, and OpenDisplay constructs it.
std::string Environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

std::unique_ptr<TDisplay> OpenDisplay(bool wantWindow) {
  const bool windowSystem = !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty();
  const TDisplayChoice choice = ChooseDisplay(Environment("REGSWEEP_DISPLAY"), wantWindow, windowSystem);
  // Tested before Kind, because ChooseDisplay returns dkHeadless along with an error.
  if (!choice.Error.empty()) throw Exception(choice.Error);
  if (choice.Kind == dkSdl) return std::make_unique<TSdlDisplay>();
  return std::make_unique<THeadlessDisplay>();
}

}  // namespace platform
