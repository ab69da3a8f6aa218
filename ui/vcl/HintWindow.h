// THintWindow: a pop-up window with its own canvas (top-level, placed in screen coordinates even when it
// has a parent) that shows a text. ActivateHint places it at a screen rectangle and shows it; its
// non-client area is a one-pixel border drawn by NCPaint, which descendants may replace.
#pragma once

#include <string>

#include "ui/vcl/Controls.h"

namespace platform {

class THintWindow : public TCustomControl {
 public:
  explicit THintWindow(TComponent* owner);
  bool IsTopLevel() const override { return true; }
  TPoint ClientOrigin() const override { return {FLeft + FClientOffset.X, FTop + FClientOffset.Y}; }
  // Bounds become rect (screen), the caption becomes text, and the window shows on top.
  virtual void ActivateHint(const TRect& rect, const std::string& text);
  // The rectangle (at 0, 0) that text needs, at most maxWidth wide.
  virtual TRect CalcHintRect(int maxWidth, const std::string& text);
  void ReleaseHandle() { SetVisible(false); }

  void WMNCCalcSize(TMessage& m) override;
  void WMNCPaint(TMessage& m) override;

 protected:
  // Draws the border on the context of the whole window (raised outer edge).
  virtual void NCPaint(HDC dc);
  void Paint() override;
};

}  // namespace platform
