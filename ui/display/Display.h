// TDisplay: what the control framework needs of a screen, in few primitives. The framework keeps its own
// windows (top-level controls with surfaces), queue, clock and input rules; a display shows those windows
// for real, feeds the input it receives through the input driver, and keeps the application clock. The
// headless display shows nothing and moves the clock itself; the SDL display (ui/display/sdl) opens a real
// window for each top-level form, hint window and pop-up menu.
#pragma once

#include <cstdint>

namespace platform {

class TWinControl;

class TDisplay {
 public:
  virtual ~TDisplay() = default;
  // "headless" or "sdl".
  virtual const char* Name() const = 0;
  // Brings the real windows in line with the framework's top-level windows (opened, moved, sized, titled,
  // shaped, closed) and shows the areas of their surfaces drawn since the last call.
  virtual void Sync() = 0;
  // The time the application clock should show now, in milliseconds.
  virtual uint32_t Clock() = 0;
  // Waits for input for at most timeoutMs milliseconds (negative: as long as it takes) and delivers all
  // that arrived. False when nothing can ever arrive, so that a loop waiting for it must end.
  virtual bool WaitForInput(int timeoutMs) = 0;
  // While a pop-up is set, the keys go to it, and a press outside it sends it WM_CANCELMODE instead of
  // reaching the window under the mouse.
  virtual void SetModalPopup(TWinControl* popup) = 0;
};

}  // namespace platform
