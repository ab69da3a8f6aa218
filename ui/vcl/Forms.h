// TCustomForm / TForm: a top-level window with an active control, modal result, Show, Close (with
// OnCloseQuery and OnClose) and ShowModal through the application's modal loop; it answers the dialog
// keys: Tab moves the focus, arrows move it among the focused control's siblings, other keys go to the
// children (Enter to the active button, Escape to the cancel button).
#pragma once

#include <functional>

#include "ui/vcl/Controls.h"

namespace platform {

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TCustomForm : public TCustomControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);
  // Moves the focus to control (nullptr: none), telling the old and new control and every control of the
  // form (CM_FOCUSCHANGED with the new control).
  void SetFocusedControl(TWinControl* control);
  bool Active() const;

  // Shows the form as the topmost window.
  void ShowForm();
  void Close();
  TModalResult ShowModal();
  bool Modal() const { return FModal; }

  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnShow;

  void CMDialogKey(TMessage& m) override;
  // CM_RELEASE frees the form (posted by Close with caFree).
  void Dispatch(TMessage& m) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TModalResult FModalResult = mrNone;
  TWinControl* FActiveControl = nullptr;
  bool FModal = false;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

// The screen: its size, the menu font, and the forms.
class TScreen {
 public:
  static TScreen& Instance();
  int Width = 1024;
  int Height = 768;
  TFont MenuFont;
  TPoint CursorPos() const;
  TCustomForm* ActiveForm() const;
  TWinControl* ActiveControl() const;
  // The deepest windowed control under a screen point, or nullptr.
  TWinControl* FindVCLWindow(TPoint p) const;
  void Reset();

 private:
  TScreen();
};
TScreen& Screen();

}  // namespace platform
