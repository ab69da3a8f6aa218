// The menu height estimate over the system metrics and the items' measuring events.
#include "controls/DropDownPlacement.h"

#include "ui/drawing/Canvas.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/SystemMetrics.h"

namespace controls {

using namespace platform;

// Adds up a popup menu's expected height without showing it: a border allowance first, then either
// a fixed system height per item or, for an owner-drawn menu, the heights its visible items
// report.
int EstimateMenuHeight(TPopupMenu& menu) {
  TNonClientMetrics metrics;
  int height = SystemParametersInfo(SPI_GETNONCLIENTMETRICS, &metrics) ? 2 * metrics.iBorderWidth : 2;
  TMenuItem& items = menu.Items();
  if (!menu.OwnerDraw) return height + items.Count() * GetSystemMetrics(SM_CYMENU);
  TCanvas canvas;
  canvas.SetFont(Screen().MenuFont);
  for (int i = 0; i < items.Count(); ++i) {
    TMenuItem* item = items.Items(i);
    if (!item->Visible) continue;
    // Both sizes restart at 0 for each item, so one without a measuring event adds nothing.
    int width = 0, itemHeight = 0;
    if (item->OnMeasureItem) item->OnMeasureItem(item, canvas, width, itemHeight);
    height += itemHeight;
  }
  return height;
}

}  // namespace controls
