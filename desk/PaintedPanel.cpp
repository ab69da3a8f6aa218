// The start of every paint of the window's own parts.
#include "desk/PaintedPanel.h"

namespace desk {

using namespace platform;

TCanvas& TPaintedPanel::BeginPanelPaint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  canvas.Font().Assign(&Font());
  return canvas;
}

}  // namespace desk
