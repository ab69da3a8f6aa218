// A headless input driver for tests: mouse moves, presses, releases, double clicks and keys at points of a
// top-level window (its own window coordinates), producing the messages a window system would send: hit
// tests to the window under the mouse, mouse messages to the control under it (or to the control holding
// the capture) in that control's client coordinates, mouse-enter and mouse-leave as the control under the
// mouse changes, and key messages to the focused control (CN_KEYDOWN first, then WM_KEYDOWN unless it was
// handled). Queued messages and paints are processed after each input. A display back-end drives real
// windows through the same calls.
#pragma once

#include <cstdint>

#include "ui/vcl/Controls.h"

namespace platform {

class TInputDriver {
 public:
  explicit TInputDriver(TWinControl& window) : FWindow(&window) {}
  // The window the following input happens in, for a display with several windows; the buttons held
  // stay held across windows, as one mouse's do. A loop run from inside an input call may point the driver
  // elsewhere; the call ends in its own window.
  void SetWindow(TWinControl& window) { FWindow = &window; }
  TWinControl& Window() const { return *FWindow; }

  void MoveTo(int x, int y);
  void Press(TMouseButton button = mbLeft);
  void Release(TMouseButton button = mbLeft);
  void Click(int x, int y, TMouseButton button = mbLeft);
  void DoubleClick(int x, int y);
  // The second press of a double click: a double-click message where the control takes double clicks
  // (csDoubleClicks), a plain press elsewhere.
  void DoublePress(TMouseButton button = mbLeft);
  // The wheel turned by delta (120 a notch, positive away from the user): WM_MOUSEWHEEL to the control
  // under the mouse, then to its parents until one answers.
  void Wheel(int delta);
  // The mouse left the window: the control it was over is told, and no control is under it.
  void Leave();
  // Modifier keys (VK_SHIFT, VK_CONTROL, VK_MENU) are held from KeyDown to KeyUp.
  void KeyDown(uint16_t vk);
  void KeyUp(uint16_t vk);
  void PressKey(uint16_t vk);  // down then up
  void Char(char c);
  // A character typed with Alt held: the form is asked whether a control has it as its accelerator
  // (CM_DIALOGCHAR).
  void SysChar(char c);

  TPoint Position() const { return FPos; }
  // The control the mouse is over (disabled controls included).
  TControl* Hovered() const;

 private:
  TControl* ControlAt(TPoint windowPoint, bool allowDisabled) const;
  void SendMouse(uint32_t msg);
  void UpdateHover();
  uint16_t Keys() const;
  TWinControl* FWindow;
  TPoint FPos;
  bool FButtons[3] = {false, false, false};
};

}  // namespace platform
