// The headless display: time moves only when the loop waits.
#include "ui/display/HeadlessDisplay.h"

#include "ui/vcl/Application.h"

namespace platform {

uint32_t THeadlessDisplay::Clock() { return Application().TickCount(); }

bool THeadlessDisplay::WaitForInput(int timeoutMs) {
  if (timeoutMs < 0) return false;
  Application().AdvanceClock(static_cast<uint32_t>(timeoutMs));
  return true;
}

}  // namespace platform
