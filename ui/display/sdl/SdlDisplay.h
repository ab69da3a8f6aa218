// TSdlDisplay: the control framework on a real screen through SDL2. Every showing top-level window of the
// framework (a form, a hint window, a pop-up menu) gets an SDL window of its size and place: forms are
// decorated, resizable and titled with their caption, the others borderless and on top without taking the
// focus. The framework's surface is copied into the window where it was drawn; an exposed window is copied
// whole; a move or resize by the window manager moves or resizes the form. Mouse, wheel, keys, text and
// window closing arrive through the framework's input driver and the form's Close. A form shaped with a
// window region becomes a borderless window of that shape where the window system has shapes (X11,
// WindowShape.h); elsewhere it stays rectangular, the parts outside its region shown as drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ui/display/Display.h"
#include "ui/drawing/Geometry.h"
#include "ui/vcl/Controls.h"
#include "ui/vcl/InputDriver.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

class TSdlDisplay : public TDisplay {
 public:
  // Starts SDL's video system; throws Exception with SDL's reason when there is no screen to use.
  TSdlDisplay();
  ~TSdlDisplay() override;
  TSdlDisplay(const TSdlDisplay&) = delete;
  TSdlDisplay& operator=(const TSdlDisplay&) = delete;

  const char* Name() const override { return "sdl"; }
  void Sync() override;
  uint32_t Clock() override;
  bool WaitForInput(int timeoutMs) override;
  void SetModalPopup(TWinControl* popup) override { FPopup = popup; }

  // What a host or a test may ask: whether a framework window has a real one, whether that one is
  // shaped, and the pointer shape shown now.
  bool HasWindow(const TWinControl& control) const;
  bool IsShaped(const TWinControl& control) const;
  TCursor CurrentCursor() const { return FCursor; }

 private:
  struct TWindow {
    TWinControl* Control = nullptr;  // compared only, never followed, until found among the top levels
    HWND Handle = 0;
    SDL_Window* Window = nullptr;
    uint32_t Id = 0;
    TRect Bounds;  // screen rectangle the real window has, as far as this display knows
    std::string Title;
    const TRegion* Region = nullptr;
    bool Shaped = false;
    TRect Damage;  // drawn and not yet shown
  };
  void Open(TWinControl& control);
  void Close(TWindow& w);
  void Update(TWindow& w);
  void Reshape(TWindow& w);
  void Present(TWindow& w, const TRect& area);
  TWindow* Find(uint32_t windowId);
  TWindow* Find(const TWinControl* control);
  void Handle(const SDL_Event& e);
  void HandleWindowEvent(const SDL_Event& e);
  void HandleMouse(const SDL_Event& e);
  void HandleKey(const SDL_Event& e);
  // Points the input driver at the window that takes a mouse event at (x, y) of window w, moving the
  // mouse there first; false when the event is not for any framework window.
  bool AimMouse(uint32_t windowId, int x, int y);
  void UpdateCursor();

  std::map<uint32_t, std::unique_ptr<TWindow>> FWindows;  // by SDL window id
  std::unique_ptr<TInputDriver> FInput;
  TWinControl* FInputWindow = nullptr;
  TWinControl* FPopup = nullptr;
  uint64_t FStartTicks = 0;
  uint32_t FClockBase = 0;
  uint32_t FWakeEvent = 0;
  bool FAltHeld = false;
  TCursor FCursor = crArrow;
  std::map<TCursor, SDL_Cursor*> FCursors;
};

}  // namespace platform
