// TButton: a push button. It takes the focus when pressed, shows pressed while the left button is held
// over it (or Space is held), clicks on release inside it or on Space up, answers Enter when it is the
// active button (focused, or Default while the focus is on a control that is not a button) and Escape when
// it is Cancel, ends a press without a click when another takes the mouse, passes ModalResult to its form
// on click, and calls SetButtonStyle whenever the focus moves. With BS_OWNERDRAW in its style (CreateParams) every
// paint is a CN_DRAWITEM request carrying a TDrawItemStruct (ODS_SELECTED while pressed, ODS_FOCUS while focused);
// otherwise it draws a classic raised button with its caption.
#pragma once

#include "ui/vcl/Controls.h"

namespace platform {

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  // Pressed by the mouse or the space bar (the owner-draw "selected" state).
  bool Pushed() const { return FPushed; }
  // The active look: the focused button, or the default button while no button has the focus.
  bool Active() const { return FActive; }

  void Click() override;
  void Dispatch(TMessage& m) override;
  void DefineProperties(TPropertyList& list) override;

  void WMLButtonDown(TMessage& m) override;
  void WMLButtonUp(TMessage& m) override;
  void WMLButtonDblClk(TMessage& m) override;
  void WMMouseMove(TMessage& m) override;
  void WMKeyDown(TMessage& m) override;
  void WMKeyUp(TMessage& m) override;
  void WMGetDlgCode(TMessage& m) override;
  void WMKillFocus(TMessage& m) override;
  // Losing the mouse (to a pop-up menu, say) ends a press without a click.
  virtual void WMCaptureChanged(TMessage& m);
  void CMDialogKey(TMessage& m) override;
  // Alt and the caption's accelerator click the button.
  void CMDialogChar(TMessage& m) override;
  void CMFocusChanged(TMessage& m) override;
  void WMPaint(TMessage& m) override;
  void WMEraseBkgnd(TMessage& m) override;
  virtual void CNCommand(TMessage& m);
  virtual void CNDrawItem(TMessage& m);
  virtual void CNMeasureItem(TMessage& m);

 protected:
  void CreateParams(TCreateParams& params) override;
  // Called with the new active state as the focus moves; the base only repaints on a change.
  virtual void SetButtonStyle(bool active);
  void SetPushed(bool value);
  bool FActive = false;
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  bool FWordWrap = false;
  bool FPushed = false;
  bool FTracking = false;
};

}  // namespace platform
