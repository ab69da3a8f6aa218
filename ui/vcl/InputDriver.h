// A headless input driver for tests: mouse moves, presses, releases, double clicks and keys at points of a
// top-level window (its own window coordinates), producing the messages a window system would send: hit
// tests to the window under the mouse, mouse messages to the control under it (or to the control holding
// the capture) in that control's client coordinates, mouse-enter and mouse-leave as the control under the
// mouse changes, and key messages to the focused control (CN_KEYDOWN first, then WM_KEYDOWN unless it was
// handled). Queued messages and paints are processed after each input.
#pragma once

#include <cstdint>

#include "ui/vcl/Controls.h"

namespace platform {

class TInputDriver {
 public:
  explicit TInputDriver(TWinControl& window) : FWindow(&window) {}

  void MoveTo(int x, int y);
  void Press(TMouseButton button = mbLeft);
  void Release(TMouseButton button = mbLeft);
  void Click(int x, int y, TMouseButton button = mbLeft);
  void DoubleClick(int x, int y);
  // One turn of the wheel by delta (120 a notch, positive away from the user): WM_MOUSEWHEEL with the delta
  // in the high word and the screen position, to the windowed control under the mouse, passed on to its
  // parents until one handles it (answers non-zero).
  void Wheel(int delta);
  // Modifier keys (VK_SHIFT, VK_CONTROL, VK_MENU) are held from KeyDown to KeyUp.
  void KeyDown(uint16_t vk);
  void KeyUp(uint16_t vk);
  void PressKey(uint16_t vk);  // down then up
  void Char(char c);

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
