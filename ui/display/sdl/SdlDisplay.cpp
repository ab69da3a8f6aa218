// The SDL display's windows: opening and closing them with the framework's top-level windows, keeping
// place, size, title and shape in step, copying drawn areas of the surfaces, the clock and the pointer.
#include "ui/display/sdl/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/Exception.h"
#include "ui/display/sdl/WindowShape.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/HintWindow.h"
#include "ui/vcl/PopupMenuWindow.h"

namespace platform {
namespace {

// Mirrors the framework's top-level windows as SDL windows. Drawing reports only add to a window's
// Damage; Sync then closes, opens and updates windows, and Present copies the damaged areas.
// FWindows holds what each real window was last known to have, so SDL is called only for
// differences. The constructor hooks two application callbacks that the destructor must unhook.
TRect ScreenBounds(const TWinControl& c) { return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}; }

bool IsForm(const TWinControl& c) { return dynamic_cast<const TCustomForm*>(&c) != nullptr; }

}  // namespace

TSdlDisplay::TSdlDisplay() {
  // The framework decides when the program ends: closing the last window only asks its form to close.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Hint windows and menus must not take the focus from the form when they appear.
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
  // The click that activates a window also counts as a press in it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // While a button is held, movement and release outside the window still arrive, which dragging
  // needs.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw Exception(std::string("cannot open the display: ") + SDL_GetError());
  // An event type of its own: Handle has no case for it, so it merely ends the wait and leads to a
  // Sync.
  FWakeEvent = SDL_RegisterEvents(1);
  FStartTicks = SDL_GetTicks64();
  TApplication& app = Application();
  FClockBase = app.TickCount();
  SDL_Rect screen;
  // If the bounds cannot be read, Screen keeps the size it had.
  if (SDL_GetDisplayBounds(0, &screen) == 0) {
    Screen().Width = screen.w;
    Screen().Height = screen.h;
  }
  // Areas drawn between two Syncs merge into one rectangle. A control without a real window is
  // skipped; Open marks the whole window as damaged anyway.
  app.OnWindowDrawn = [this](TWinControl& window, const TRect& area) {
    if (TWindow* w = Find(&window)) w->Damage = UnionRect(w->Damage, area);
  };
  // Copied so that the callback does not touch the display object; SDL_PushEvent may be called
  // from any thread.
  const uint32_t wake = FWakeEvent;
  app.OnSyncPosted = [wake] {
    SDL_Event e{};
    e.type = wake;
    SDL_PushEvent(&e);
  };
  // HandleKey takes typed characters from text events, which SDL sends only while text input is
  // on.
  SDL_StartTextInput();
}

TSdlDisplay::~TSdlDisplay() {
  TApplication& app = Application();
  // Unhooked first, since the drawing callback holds this object's address.
  app.OnWindowDrawn = nullptr;
  app.OnSyncPosted = nullptr;
  for (auto& [id, w] : FWindows) SDL_DestroyWindow(w->Window);
  FWindows.clear();
  for (auto& [cursor, c] : FCursors) SDL_FreeCursor(c);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Continues the application clock from where it stood at construction: with a base of 5000, 250 ms
// later it answers 5250.
uint32_t TSdlDisplay::Clock() { return FClockBase + static_cast<uint32_t>(SDL_GetTicks64() - FStartTicks); }

TSdlDisplay::TWindow* TSdlDisplay::Find(uint32_t windowId) {
  auto it = FWindows.find(windowId);
  return it == FWindows.end() ? nullptr : it->second.get();
}

TSdlDisplay::TWindow* TSdlDisplay::Find(const TWinControl* control) {
  for (auto& [id, w] : FWindows)
    if (w->Control == control) return w.get();
  return nullptr;
}

bool TSdlDisplay::HasWindow(const TWinControl& control) const {
  return std::any_of(FWindows.begin(), FWindows.end(), [&](const auto& e) { return e.second->Control == &control; });
}

bool TSdlDisplay::IsShaped(const TWinControl& control) const {
  return std::any_of(FWindows.begin(), FWindows.end(),
                     [&](const auto& e) { return e.second->Control == &control && e.second->Shaped; });
}

void TSdlDisplay::Sync() {
  const std::vector<TWinControl*> tops = Application().TopLevels();
  auto isTop = [&](TWinControl* c) { return std::find(tops.begin(), tops.end(), c) != tops.end(); };
  // Windows whose framework window went away or was hidden close; a control found among the top levels is
  // alive, and its handle tells it from an earlier control at the same address.
  std::vector<uint32_t> gone;
  for (auto& [id, w] : FWindows)
    if (!isTop(w->Control) || !w->Control->Showing() || w->Control->Handle() != w->Handle) gone.push_back(id);
  // Closed in a second pass because Close erases from FWindows, which would break the loop above.
  for (uint32_t id : gone) Close(*FWindows.at(id));
  for (TWinControl* c : tops) {
    if (!c->Showing() || c->Width() <= 0 || c->Height() <= 0) continue;
    if (TWindow* w = Find(c))
      Update(*w);
    else
      Open(*c);
  }
  // Runs after opening and updating, so a new or resized window is filled in the same Sync.
  for (auto& [id, w] : FWindows) {
    if (IsRectEmpty(w->Damage)) continue;
    const TRect area = w->Damage;
    w->Damage = {};
    Present(*w, area);
  }
  UpdateCursor();
}

// The window is recorded in FWindows only once SDL has created it; after a failure the next Sync
// finds none and tries again.
void TSdlDisplay::Open(TWinControl& c) {
  auto w = std::make_unique<TWindow>();
  w->Control = &c;
  w->Handle = c.Handle();
  w->Bounds = ScreenBounds(c);
  w->Title = c.Caption();
  w->Region = c.WindowRgn();
  uint32_t flags = 0;
  if (IsForm(c)) {
    flags |= SDL_WINDOW_RESIZABLE;
  } else {
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    flags |= dynamic_cast<TPopupMenuWindow*>(&c) ? SDL_WINDOW_POPUP_MENU : SDL_WINDOW_TOOLTIP;
  }
  const TRect& b = w->Bounds;
  // A shaped form has no frame: its shape is all of it.
  if (w->Region) flags |= SDL_WINDOW_BORDERLESS;
  w->Window = SDL_CreateWindow(w->Title.c_str(), b.Left, b.Top, b.Width(), b.Height(), flags);
  if (!w->Window) return;  // the framework window stays a surface only
  w->Id = SDL_GetWindowID(w->Window);
  if (w->Region) w->Shaped = ShapeWindow(w->Window, w->Region, b.Width(), b.Height());
  w->Damage = {0, 0, b.Width(), b.Height()};
  FWindows[w->Id] = std::move(w);
}

void TSdlDisplay::Close(TWindow& w) {
  // AimMouse sends the mouse over a hint window to FInputWindow, so it must not keep pointing at a
  // control whose window is gone. After the erase below, w itself no longer exists.
  if (FInputWindow == w.Control) FInputWindow = nullptr;
  SDL_DestroyWindow(w.Window);
  FWindows.erase(w.Id);
}

// Compares the control with the recorded state. HandleWindowEvent records a move or resize by the
// window manager in Bounds before telling the control, so such a change is not sent back to SDL
// from here.
void TSdlDisplay::Update(TWindow& w) {
  TWinControl& c = *w.Control;
  const TRect b = ScreenBounds(c);
  if (b.Left != w.Bounds.Left || b.Top != w.Bounds.Top) SDL_SetWindowPosition(w.Window, b.Left, b.Top);
  if (b.Width() != w.Bounds.Width() || b.Height() != w.Bounds.Height()) {
    SDL_SetWindowSize(w.Window, b.Width(), b.Height());
    w.Damage = {0, 0, b.Width(), b.Height()};
  }
  w.Bounds = b;
  if (c.Caption() != w.Title) {
    w.Title = c.Caption();
    SDL_SetWindowTitle(w.Window, w.Title.c_str());
  }
  if (c.WindowRgn() != w.Region) {
    w.Region = c.WindowRgn();
    if (w.Region) SDL_SetWindowBordered(w.Window, SDL_FALSE);
    Reshape(w);
  }
}

void TSdlDisplay::Reshape(TWindow& w) {
  // ShapeWindow is called for a null region too; the second test then keeps Shaped false, as no
  // shape is left.
  w.Shaped = ShapeWindow(w.Window, w.Region, w.Bounds.Width(), w.Bounds.Height()) && w.Region;
  w.Damage = {0, 0, w.Bounds.Width(), w.Bounds.Height()};
}

void TSdlDisplay::Present(TWindow& w, const TRect& area) {
  TBitmap* surface = w.Control->Surface();
  // Fetched at each call, because SDL invalidates a window's surface when the window is resized.
  SDL_Surface* target = SDL_GetWindowSurface(w.Window);
  if (!surface || !target || surface->Width() <= 0 || surface->Height() <= 0) return;
  // The two surfaces may differ in size for a while: 300x200 against a window of 320x180 limits
  // the copy to 300x180.
  const TRect r =
      IntersectRect(area, {0, 0, std::min(surface->Width(), target->w), std::min(surface->Height(), target->h)});
  if (IsRectEmpty(r)) return;
  // The framework's pixel words are SDL's ARGB8888; the window surface takes them without blending.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(surface->Bits().data()), surface->Width(),
                                         surface->Height(), 32, surface->Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!source) return;
  // SDL blends surfaces with an alpha channel by default, and a pixel word with zero alpha would
  // then leave the old pixel showing.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect from{r.Left, r.Top, r.Width(), r.Height()};
  // A separate copy, since SDL_BlitSurface writes the clipped rectangle into its destination
  // argument and from is needed again below.
  SDL_Rect to = from;
  SDL_BlitSurface(source, &from, target, &to);
  // Frees only SDL's wrapper; the pixels belong to the framework's surface.
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurfaceRects(w.Window, &from, 1);
}

void TSdlDisplay::UpdateCursor() {
  TApplication& app = Application();
  TCursor want = crDefault;
  // The control holding the capture decides before the one under the mouse; crDefault defers to
  // the parent, and crArrow is used when no ancestor names a shape.
  for (TControl* c = app.Capture() ? app.Capture() : app.MouseControl; c && want == crDefault; c = c->Parent())
    want = c->Cursor;
  if (want == crDefault) want = crArrow;
  if (want == FCursor) return;
  FCursor = want;
  if (want == crNone) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  // Undoes the hiding done for crNone.
  SDL_ShowCursor(SDL_ENABLE);
  static constexpr std::pair<TCursor, SDL_SystemCursor> kShapes[] = {
      {crArrow, SDL_SYSTEM_CURSOR_ARROW},     {crCross, SDL_SYSTEM_CURSOR_CROSSHAIR},
      {crIBeam, SDL_SYSTEM_CURSOR_IBEAM},     {crSizeNESW, SDL_SYSTEM_CURSOR_SIZENESW},
      {crSizeNS, SDL_SYSTEM_CURSOR_SIZENS},   {crSizeNWSE, SDL_SYSTEM_CURSOR_SIZENWSE},
      {crSizeWE, SDL_SYSTEM_CURSOR_SIZEWE},   {crHourGlass, SDL_SYSTEM_CURSOR_WAIT},
      {crNo, SDL_SYSTEM_CURSOR_NO},           {crHandPoint, SDL_SYSTEM_CURSOR_HAND},
      {crSizeAll, SDL_SYSTEM_CURSOR_SIZEALL},
  };
  // A cursor missing from the table is shown as the arrow.
  SDL_SystemCursor shape = SDL_SYSTEM_CURSOR_ARROW;
  for (const auto& [cursor, system] : kShapes)
    if (cursor == want) shape = system;
  // Each system cursor is made once and kept for reuse until the destructor frees it. The
  // reference stores the new one straight into the map.
  SDL_Cursor*& made = FCursors[want];
  if (!made) made = SDL_CreateSystemCursor(shape);
  if (made) SDL_SetCursor(made);
}

}  // namespace platform
