// Change notification shared by all pictures.
#include "ui/drawing/Graphic.h"

namespace platform {

void TGraphic::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace platform
