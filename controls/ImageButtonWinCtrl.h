// TWinCtrl: a windowed control whose painting of its graphic (non-windowed) children can be called from
// outside, so that a transparent image button can show them behind itself.
#pragma once

#include "ui/drawing/DeviceContext.h"
#include "ui/vcl/Controls.h"

namespace controls {

class TWinCtrl : public platform::TWinControl {
 public:
  using platform::TWinControl::TWinControl;
  // Paints the graphic children onto dc (this control's client coordinates), from first (all when null).
  void PaintCtrls(platform::HDC dc, platform::TControl* first) { PaintControls(dc, first); }
};

}  // namespace controls
