// Forms: focus bookkeeping, dialog keys, showing, closing and modal runs; the screen.
#include "ui/vcl/Forms.h"

#include "ui/vcl/Application.h"

namespace platform {

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner) {
  FVisible = false;
  ControlStyle |= csAcceptsControls;
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
  FActiveControl = nullptr;
  Application().ForgetControl(this);
}

// Only records the control and sends no focus messages; ShowForm then finds it set and does not
// pick the first tab stop.
void TCustomForm::SetActiveControl(TWinControl* control) { FActiveControl = control; }

// The last form in the top-level list counts as active; windows above it that are not forms, such
// as hints, are passed over.
bool TCustomForm::Active() const {
  const auto& tops = Application().TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (dynamic_cast<TCustomForm*>(*it)) return *it == this;
  return false;
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
  if (control == FActiveControl) return;
  TWinControl* old = FActiveControl;
  // Stored before any message goes out, so handlers already see the new control, and one that asks
  // for the same focus again returns at the first test.
  FActiveControl = control;
  if (old) {
    old->Perform(CM_EXIT);
    old->Perform(WM_KILLFOCUS, control ? control->Handle() : 0, 0);
  }
  if (control) {
    // The old handle is passed only if it exists, so reporting the change does not create a window
    // for the old control.
    control->Perform(WM_SETFOCUS, old && old->HandleAllocated() ? old->Handle() : 0, 0);
    control->Perform(CM_ENTER);
  }
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
}

void TCustomForm::ShowForm() {
  Handle();
  SetVisible(true);
  Application().BringToFront(this);
  if (OnShow) OnShow(this);
  // Runs after OnShow, so a control made active there is kept.
  if (!FActiveControl) SelectNext(nullptr, true, true);
  Invalidate();
}

void TCustomForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (FModal) {
    // A modal form only gets a result here, mrCancel unless one is already set; ShowModal hides
    // the form once its loop ends, so the steps below are skipped.
    if (FModalResult == mrNone) FModalResult = mrCancel;
    return;
  }
  if (action == caHide || action == caFree) SetVisible(false);
  // A freed form goes once the current message is done, as the platform's Release does.
  if (action == caFree) Application().PostMessage(Handle(), CM_RELEASE, 0, 0);
}

TModalResult TCustomForm::ShowModal() {
  FModalResult = mrNone;
  FModal = true;
  ShowForm();
  TApplication& app = Application();
  if (app.ModalLoop) {
    app.ModalLoop(*this);
  } else {
    for (;;) {
      app.ProcessMessages();
      if (FModalResult != mrNone || app.Terminated) break;
      uint32_t due = 0;
      // With nothing due the clock has no point to move to, so the run ends with the result still
      // mrNone.
      if (!app.NextDue(due)) break;
      // Jumps straight to the next due time: at tick 1000 with 1250 due the clock moves by 250. A
      // time already past gives 0, since the unsigned subtraction would wrap.
      app.AdvanceClock(due > app.TickCount() ? due - app.TickCount() : 0);
    }
  }
  FModal = false;
  SetVisible(false);
  return FModalResult;
}

void TCustomForm::CMDialogKey(TMessage& m) {
  const bool alt = (m.LParam & KF_ALTDOWN_LPARAM) != 0 || (Application().KeyShift & ssAlt);
  if (!alt) {
    switch (m.CharCode()) {
      case VK_TAB:
        SelectNext(FActiveControl, !(Application().KeyShift & ssShift), true);
        m.Result = 1;
        return;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (FActiveControl && FActiveControl->Parent()) {
          // Passing false for checkTabStop lets the arrows reach siblings that Tab skips.
          FActiveControl->Parent()->SelectNext(FActiveControl, m.CharCode() == VK_RIGHT || m.CharCode() == VK_DOWN,
                                               false);
          m.Result = 1;
        }
        return;
      default:
        break;
    }
  }
  TWinControl::CMDialogKey(m);
}

void TCustomForm::Dispatch(TMessage& m) {
  if (m.Msg == CM_RELEASE) {
    // The form must come from new, and nothing may touch its members after this, hence the
    // immediate return.
    delete this;
    return;
  }
  TCustomControl::Dispatch(m);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  // Drops the pointer to a control that is going away, so no later focus change sends it messages.
  if (operation == opRemove && component == FActiveControl) FActiveControl = nullptr;
}

TScreen& TScreen::Instance() {
  static TScreen screen;
  return screen;
}
TScreen& Screen() { return TScreen::Instance(); }

TScreen::TScreen() { Reset(); }

void TScreen::Reset() {
  Width = 1024;
  Height = 768;
  MenuFont.SetName("Tahoma");
  MenuFont.SetSize(8);
  MenuFont.SetColor(clMenuText);
}

TPoint TScreen::CursorPos() const { return Application().CursorPos; }

TCustomForm* TScreen::ActiveForm() const {
  const auto& tops = Application().TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (auto f = dynamic_cast<TCustomForm*>(*it)) return f;
  return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
  TCustomForm* f = ActiveForm();
  return f ? f->ActiveControl() : nullptr;
}

TWinControl* TScreen::FindVCLWindow(TPoint p) const { return FindControl(WindowFromPoint(p)); }

}  // namespace platform
