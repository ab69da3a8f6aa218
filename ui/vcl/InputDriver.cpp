// Turning test input into the window system's message sequence.
#include "ui/vcl/InputDriver.h"

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace platform {

// Turns simulated mouse and key input on one window into messages performed on its controls, then
// lets the application process what was queued. Mouse input finds its target by walking from the
// window down to the deepest control at FPos, unless a control holds the capture. Key input goes
// to the form's active control, or to the window when there is none. The buttons held are kept in
// FButtons, while the modifiers, the hovered control and the cursor position live in the
// application object, where handlers can read them.
TControl* TInputDriver::ControlAt(TPoint wp, bool allowDisabled) const {
  TPoint p{wp.X - FWindow->ClientOffset().X, wp.Y - FWindow->ClientOffset().Y};
  if (wp.X < 0 || wp.Y < 0 || wp.X >= FWindow->Width() || wp.Y >= FWindow->Height()) return nullptr;
  TControl* hit = FWindow;
  TWinControl* parent = FWindow;
  for (;;) {
    TControl* c = parent->ControlAtPos(p, true);
    if (!c) break;
    // A disabled child ends the walk at its parent, so the parent gets the mouse message. Hovering
    // passes allowDisabled and goes on into the child.
    if (!allowDisabled && !c->Enabled()) break;
    hit = c;
    // The point is made relative to the child, then to its client area, in which its own children
    // are placed. For (50, 40), a child at (30, 20) with a client offset of (2, 2) gives (20, 20),
    // then (18, 18).
    p = {p.X - c->Left(), p.Y - c->Top()};
    auto w = dynamic_cast<TWinControl*>(c);
    if (!w) break;
    p = {p.X - w->ClientOffset().X, p.Y - w->ClientOffset().Y};
    parent = w;
  }
  return hit;
}

TControl* TInputDriver::Hovered() const { return Application().MouseControl; }

uint16_t TInputDriver::Keys() const {
  uint16_t k = 0;
  if (FButtons[mbLeft]) k |= MK_LBUTTON;
  if (FButtons[mbRight]) k |= MK_RBUTTON;
  if (FButtons[mbMiddle]) k |= MK_MBUTTON;
  if (Application().KeyShift & ssShift) k |= MK_SHIFT;
  if (Application().KeyShift & ssCtrl) k |= MK_CONTROL;
  return k;
}

void TInputDriver::UpdateHover() {
  TApplication& app = Application();
  TControl* now = ControlAt(FPos, true);
  if (now == app.MouseControl) return;
  TControl* old = app.MouseControl;
  // Set before the messages go out, so that the handlers already see the new control.
  app.MouseControl = now;
  if (old) old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
  // The leave handler may have changed the hovered control; the enter message is then dropped, and
  // the hint below follows the current one.
  if (now && app.MouseControl == now) now->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(now));
  app.HintMouseMove(app.MouseControl);
}

void TInputDriver::SendMouse(uint32_t msg) {
  TApplication& app = Application();
  const TPoint screen{FWindow->Left() + FPos.X, FWindow->Top() + FPos.Y};
  // Stored before the dispatch, so that a handler asking for the cursor finds the point of this
  // message.
  app.CursorPos = screen;
  // A control with the capture gets the message wherever the mouse is, and no hit test is sent.
  TControl* target = app.Capture();
  if (!target) {
    // The window under the mouse is asked where the point lies, as the window system does.
    TControl* c = ControlAt(FPos, false);
    TWinControl* win = dynamic_cast<TWinControl*>(c);
    // A control that is not a TWinControl has its parent asked instead. The answer does not change
    // the target.
    if (!win && c) win = c->Parent();
    if (win) win->Perform(WM_NCHITTEST, 0, PointToLParam(screen));
    target = c;
  }
  // Converted from the screen point for the actual target; under capture the result may lie
  // outside the control and be negative.
  if (target) target->Perform(msg, Keys(), PointToLParam(target->ScreenToClient(screen)));
}

void TInputDriver::MoveTo(int x, int y) {
  FPos = {x, y};
  // Hover comes first, so leave and enter arrive before the move.
  UpdateHover();
  SendMouse(WM_MOUSEMOVE);
  Application().ProcessMessages();
}

namespace {
// These tables are indexed by TMouseButton, so their order must stay left, right, middle.
constexpr uint32_t kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr uint32_t kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr TShiftStateBit kButtonShift[] = {ssLeft, ssRight, ssMiddle};
}  // namespace

void TInputDriver::Press(TMouseButton button) {
  FButtons[button] = true;
  Application().KeyShift |= kButtonShift[button];
  SendMouse(kDown[button]);
  Application().ProcessMessages();
}

void TInputDriver::Release(TMouseButton button) {
  // What the release sets off may run a loop of its own (a message box's) that a display feeds through this
  // driver in another window, which may be gone by now: the hover that follows is this window's, here.
  TWinControl* window = FWindow;
  const TPoint pos = FPos;
  FButtons[button] = false;
  Application().KeyShift &= static_cast<TShiftState>(~kButtonShift[button]);
  SendMouse(kUp[button]);
  Application().ProcessMessages();
  FWindow = window;
  FPos = pos;
  // The mouse has not moved, but the handlers may have changed what lies under it.
  UpdateHover();
}

void TInputDriver::Click(int x, int y, TMouseButton button) {
  MoveTo(x, y);
  Press(button);
  Release(button);
}

void TInputDriver::DoubleClick(int x, int y) {
  // The full sequence is move, down, up, double-click, up: the double-click message takes the
  // place of the second down.
  Click(x, y);
  FButtons[mbLeft] = true;
  Application().KeyShift |= ssLeft;
  SendMouse(WM_LBUTTONDBLCLK);
  Application().ProcessMessages();
  Release(mbLeft);
}

void TInputDriver::DoublePress(TMouseButton button) {
  constexpr uint32_t kDouble[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
  TApplication& app = Application();
  // The same choice as SendMouse makes, capture first, so that the style tested belongs to the
  // control that gets the message.
  TControl* target = app.Capture() ? app.Capture() : ControlAt(FPos, false);
  const bool takesDouble = target && (target->ControlStyle & csDoubleClicks);
  FButtons[button] = true;
  app.KeyShift |= kButtonShift[button];
  SendMouse(takesDouble ? kDouble[button] : kDown[button]);
  app.ProcessMessages();
}

void TInputDriver::Wheel(int delta) {
  TApplication& app = Application();
  const TPoint screen{FWindow->Left() + FPos.X, FWindow->Top() + FPos.Y};
  // The delta sits in the high word as a signed 16-bit number, the keys in the low one. Going
  // through uint16_t stops a negative delta from spilling into higher bits: -120 becomes 0xFF88,
  // then 0xFF880000.
  const WPARAM wParam = (static_cast<WPARAM>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16) | Keys();
  for (TControl* c = ControlAt(FPos, false); c; c = c->Parent())
    if (c->Perform(WM_MOUSEWHEEL, wParam, PointToLParam(screen)) != 0) break;
  app.ProcessMessages();
}

void TInputDriver::Leave() {
  TApplication& app = Application();
  TControl* old = app.MouseControl;
  if (!old) return;
  app.MouseControl = nullptr;
  old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
  app.HintMouseMove(nullptr);
  app.ProcessMessages();
}

void TInputDriver::KeyDown(uint16_t vk) {
  TApplication& app = Application();
  // Modifiers are set before the message, so that Alt's own key-down already carries the Alt flag.
  // KeyUp clears them after its messages for the same reason.
  if (vk == VK_SHIFT) app.KeyShift |= ssShift;
  if (vk == VK_CONTROL) app.KeyShift |= ssCtrl;
  if (vk == VK_MENU) app.KeyShift |= ssAlt;
  TCustomForm* form = dynamic_cast<TCustomForm*>(FWindow);
  // Chosen once, so both messages below go to the same control.
  TWinControl* target = form && form->ActiveControl() ? form->ActiveControl() : FWindow;
  const LPARAM keyData = (app.KeyShift & ssAlt) ? KF_ALTDOWN_LPARAM : 0;
  if (target->Perform(CN_KEYDOWN, vk, keyData) == 0) {
    // The handler may have moved the focus; the key goes to the control that had it.
    target->Perform(WM_KEYDOWN, vk, keyData);
  }
  app.ProcessMessages();
}

void TInputDriver::KeyUp(uint16_t vk) {
  TApplication& app = Application();
  TCustomForm* form = dynamic_cast<TCustomForm*>(FWindow);
  TWinControl* target = form && form->ActiveControl() ? form->ActiveControl() : FWindow;
  const LPARAM keyData = (app.KeyShift & ssAlt) ? KF_ALTDOWN_LPARAM : 0;
  if (target->Perform(CN_KEYUP, vk, keyData) == 0) target->Perform(WM_KEYUP, vk, keyData);
  if (vk == VK_SHIFT) app.KeyShift &= static_cast<TShiftState>(~ssShift);
  if (vk == VK_CONTROL) app.KeyShift &= static_cast<TShiftState>(~ssCtrl);
  if (vk == VK_MENU) app.KeyShift &= static_cast<TShiftState>(~ssAlt);
  app.ProcessMessages();
}

void TInputDriver::PressKey(uint16_t vk) {
  KeyDown(vk);
  KeyUp(vk);
}

void TInputDriver::Char(char c) {
  TCustomForm* form = dynamic_cast<TCustomForm*>(FWindow);
  TWinControl* target = form && form->ActiveControl() ? form->ActiveControl() : FWindow;
  // The cast keeps a character above 0x7F from being sign-extended where char is signed: 0xE9
  // stays 0xE9.
  if (target->Perform(CN_CHAR, static_cast<uint8_t>(c), 0) == 0) target->Perform(WM_CHAR, static_cast<uint8_t>(c), 0);
  Application().ProcessMessages();
}

void TInputDriver::SysChar(char c) {
  TCustomForm* form = GetParentForm(FWindow);
  // Sent to the form and not to the active control, since an accelerator may belong to another
  // control.
  if (form) form->Perform(CM_DIALOGCHAR, static_cast<uint8_t>(c), KF_ALTDOWN_LPARAM);
  Application().ProcessMessages();
}

}  // namespace platform
