// TMessageText: a read-only text, word-wrapped to the control's width and scrolled when it is taller than
// the control (mouse wheel, arrows, page keys, Home, End), as a message box shows a long listing.
#pragma once

#include <string>

#include "ui/vcl/Controls.h"

namespace platform {

class TMessageText : public TCustomControl {
 public:
  explicit TMessageText(TComponent* owner);

  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  // The height of the whole text laid out at the control's width, less its margins.
  int TextHeight();
  // How far the text is scrolled up, in pixels; 0 to the most that still fills the control.
  int ScrollTop() const { return FScrollTop; }
  void SetScrollTop(int value);
  int MaxScrollTop();
  // One step of the arrow keys and a notch of the wheel.
  int LineHeight();

  void Dispatch(TMessage& m) override;
  void WMGetDlgCode(TMessage& m) override;

 protected:
  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TRect TextArea() const;
  std::string FText;
  int FScrollTop = 0;
  // The layout's height is kept for the width it was made at: a long listing is laid out once.
  int FLaidOutHeight = -1, FLaidOutWidth = -1;
};

}  // namespace platform
