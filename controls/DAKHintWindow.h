// A hint window with a flat one-pixel frame around a filled face, whose canvas follows its font at once.
#pragma once

#include "ui/vcl/HintWindow.h"

namespace controls {

class TDAKHintWindow : public platform::THintWindow {
 public:
  using THintWindow::THintWindow;
  void CMFontChanged(platform::TMessage& m) override;

 protected:
  void NCPaint(platform::HDC dc) override;
};

}  // namespace controls
