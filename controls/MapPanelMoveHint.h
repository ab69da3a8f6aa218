// TMoveHint: the disk map's hint window, a colour swatch beside the legend text of the cell under the
// mouse. Once a form holding a panel has loaded it is the hint window class of the whole application.
#pragma once

#include <string>

#include "ui/base/Colors.h"
#include "ui/vcl/HintWindow.h"

namespace controls {

class TMoveHint : public platform::THintWindow {
 public:
  explicit TMoveHint(platform::TComponent* owner);

  platform::TColor RColor() const { return FRColor; }
  // Stores the swatch colour; the window is not repainted until it next paints.
  void SetRColor(platform::TColor value);

  // Widens the rectangle by the text's width plus room for the swatch, heightens it by the text's
  // height, then places and shows the window there.
  void ActivateHint(const platform::TRect& rect, const std::string& text) override;

 protected:
  void Paint() override;

 private:
  platform::TColor FRColor = platform::clBlack;
};

}  // namespace controls
