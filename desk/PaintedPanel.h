// The base of the window's own painted parts: every paint starts on the control's colour, in its font.
#pragma once

#include "ui/vcl/Controls.h"

namespace desk {

class TPaintedPanel : public platform::TCustomControl {
 public:
  using platform::TCustomControl::TCustomControl;

 protected:
  // The canvas with the client area filled in the control's colour and the control's font taken.
  platform::TCanvas& BeginPanelPaint();
};

}  // namespace desk
