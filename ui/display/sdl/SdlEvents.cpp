// The SDL display's input: waiting for events and turning them into the input driver's calls, with the
// rules of a pop-up that holds the input (keys to it, a press elsewhere cancels it).
#include <SDL.h>

#include <string>

#include "ui/display/sdl/SdlDisplay.h"
#include "ui/display/sdl/SdlKeys.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/HintWindow.h"

namespace platform {
namespace {

TMouseButton ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return mbRight;
    case SDL_BUTTON_MIDDLE:
      return mbMiddle;
    default:
      return mbLeft;
  }
}

// One mouse notch, as the window system counts it.
constexpr int kWheelDelta = 120;

}  // namespace

bool TSdlDisplay::WaitForInput(int timeoutMs) {
  SDL_Event e;
  const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
  if (got) Handle(e);
  while (SDL_PollEvent(&e)) Handle(e);
  return true;
}

void TSdlDisplay::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // An interrupt from the terminal.
      Application().Terminate();
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      HandleMouse(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      HandleKey(e);
      break;
    default:
      break;  // the wake-up event of a worker's method, and what the framework has no use for
  }
  Sync();
}

void TSdlDisplay::HandleWindowEvent(const SDL_Event& e) {
  TWindow* w = Find(e.window.windowID);
  if (!w) return;
  TWinControl* c = w->Control;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      w->Damage = {0, 0, w->Bounds.Width(), w->Bounds.Height()};
      break;
    case SDL_WINDOWEVENT_MOVED:
      if (e.window.data1 == w->Bounds.Left && e.window.data2 == w->Bounds.Top) break;
      w->Bounds = {e.window.data1, e.window.data2, e.window.data1 + w->Bounds.Width(),
                   e.window.data2 + w->Bounds.Height()};
      c->SetBounds(e.window.data1, e.window.data2, c->Width(), c->Height());
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (e.window.data1 == w->Bounds.Width() && e.window.data2 == w->Bounds.Height()) break;
      w->Bounds.Right = w->Bounds.Left + e.window.data1;
      w->Bounds.Bottom = w->Bounds.Top + e.window.data2;
      w->Damage = {0, 0, e.window.data1, e.window.data2};
      c->SetBounds(c->Left(), c->Top(), e.window.data1, e.window.data2);
      Application().ProcessMessages();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      if (FInput && !FPopup && !(Application().KeyShift & (ssLeft | ssRight | ssMiddle))) {
        FInput->SetWindow(*c);
        FInput->Leave();
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (dynamic_cast<TCustomForm*>(c) && !FPopup) Application().BringToFront(c);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (FPopup) FPopup->Perform(WM_CANCELMODE);
      if (auto* form = dynamic_cast<TCustomForm*>(c)) form->Close();
      break;
    default:
      break;
  }
}

bool TSdlDisplay::AimMouse(uint32_t windowId, int x, int y) {
  TWindow* w = Find(windowId);
  if (!w) return false;
  TWinControl* target = w->Control;
  TPoint screen{w->Bounds.Left + x, w->Bounds.Top + y};
  // While a pop-up holds the input the mouse is its alone: the point is given in its coordinates. A hint
  // window lets the mouse through to the window it was in.
  if (FPopup && target != FPopup)
    target = FPopup;
  else if (dynamic_cast<THintWindow*>(target))
    target = FInputWindow;
  if (!target) return false;
  const TPoint local{screen.X - target->Left(), screen.Y - target->Top()};
  if (!FInput) FInput = std::make_unique<TInputDriver>(*target);
  if (FInputWindow != target || FInput->Position().X != local.X || FInput->Position().Y != local.Y) {
    FInput->SetWindow(*target);
    FInputWindow = target;
    FInput->MoveTo(local.X, local.Y);
  }
  return true;
}

void TSdlDisplay::HandleMouse(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      AimMouse(e.motion.windowID, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (!AimMouse(e.button.windowID, e.button.x, e.button.y)) break;
      if (FPopup) {
        const TPoint p = FInput->Position();
        if (p.X < 0 || p.Y < 0 || p.X >= FPopup->Width() || p.Y >= FPopup->Height()) {
          // A press elsewhere closes the pop-up and goes no further.
          FPopup->Perform(WM_CANCELMODE);
          break;
        }
      }
      const TMouseButton b = ButtonOf(e.button.button);
      if (e.button.clicks % 2 == 0)
        FInput->DoublePress(b);
      else
        FInput->Press(b);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (!AimMouse(e.button.windowID, e.button.x, e.button.y)) break;
      FInput->Release(ButtonOf(e.button.button));
      break;
    case SDL_MOUSEWHEEL:
      if (!FInput || !FInputWindow) break;
      FInput->Wheel((e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * kWheelDelta);
      break;
    default:
      break;
  }
}

void TSdlDisplay::HandleKey(const SDL_Event& e) {
  // Keys go to the pop-up holding the input, else to the active form, whichever window the window system
  // thinks has the focus.
  TWinControl* target = FPopup ? FPopup : Screen().ActiveForm();
  if (!target) return;
  if (!FInput) FInput = std::make_unique<TInputDriver>(*target);
  FInput->SetWindow(*target);
  FInputWindow = target;
  if (e.type == SDL_TEXTINPUT) {
    // A character typed with Alt or Ctrl is a command, not text.
    if (FAltHeld || (SDL_GetModState() & KMOD_CTRL)) return;
    for (const char* p = e.text.text; *p; ++p) FInput->Char(*p);
    return;
  }
  const SDL_Keycode sym = e.key.keysym.sym;
  if (sym == SDLK_LALT || sym == SDLK_RALT) FAltHeld = e.type == SDL_KEYDOWN;
  const uint16_t vk = VirtualKeyOf(sym);
  if (vk == 0) return;
  if (e.type == SDL_KEYUP) {
    FInput->KeyUp(vk);
    return;
  }
  FInput->KeyDown(vk);
  const bool alnum = (sym >= 'a' && sym <= 'z') || (sym >= '0' && sym <= '9');
  if (FAltHeld && alnum && !FPopup) FInput->SysChar(static_cast<char>(sym));
}

}  // namespace platform
