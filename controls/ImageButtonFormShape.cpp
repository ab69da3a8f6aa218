// Rounded window corners through the platform's window region.
#include "controls/ImageButtonFormShape.h"

#include "ui/drawing/Gdi.h"
#include "ui/vcl/Controls.h"

namespace controls {

void SetFormShape(platform::HWND window, int width, int height, int, int corner) {
  platform::TWinControl* control = platform::FindControl(window);
  if (!control) return;
  control->SetWindowRgn(platform::CreateRoundRectRgn(0, 0, width, height, corner, corner), true);
}

}  // namespace controls
