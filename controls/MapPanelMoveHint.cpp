// The disk map's hint window: swatch and legend text.
#include "controls/MapPanelMoveHint.h"

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/TextLayout.h"

namespace controls {

using namespace platform;

// Sizes and paints a hint made of a colour swatch followed by text. ActivateHint measures the text
// and enlarges the rectangle it is given, and Paint later places swatch and text by the same text
// height. Their margins therefore have to change together.
TMoveHint::TMoveHint(TComponent* owner) : THintWindow(owner) {
  SetColor(clBtnFace);
  Font().SetName("Tahoma");
  Font().SetSize(9);
  Canvas().SetFont(Font());
}

void TMoveHint::SetRColor(TColor value) {
  if (value != FRColor) FRColor = value;
}

void TMoveHint::ActivateHint(const TRect& rect, const std::string& text) {
  const int h = Canvas().TextHeight(text);
  const int w = Canvas().TextWidth(text);
  TRect r = rect;
  // Text 80 wide and 14 high adds 106 by 16 pixels; Paint then makes an 11-pixel swatch and starts
  // the text at 19.
  r.Right += w + h + 12;
  r.Bottom += h + 2;
  THintWindow::ActivateHint(r, text);
}

void TMoveHint::Paint() {
  const TRect client = ClientRect();
  const int side = Canvas().TextHeight(Caption()) - 3;
  if (side > 0) {
    TBitmap swatch(side, side);
    swatch.Canvas().Brush().SetColor(FRColor);
    swatch.Canvas().FillRect({0, 0, side, side});
    Canvas().Draw(client.Left + 4, client.Top + 4, swatch);
  }
  TRect text = client;
  text.Left = client.Left + 4 + side + 4;
  text.Top = client.Top + 2;
  // A clear brush keeps the text from filling its own background.
  Canvas().Brush().SetStyle(bsClear);
  DrawText(Canvas().Handle(), Caption(), text, DT_WORDBREAK | DT_NOPREFIX | DrawTextBiDiModeFlagsReadingOnly());
}

}  // namespace controls
