// The image button's painting: the parent's background behind a transparent button, the face picture of
// the state, the icon and the caption lines with their fonts.
#include "controls/ImageButton.h"
#include "controls/ImageButtonWinCtrl.h"
#include "platform/text/StringList.h"
#include "platform/text/Text.h"
#include "ui/drawing/Gdi.h"
#include "ui/drawing/TextLayout.h"

namespace controls {

using namespace platform;

namespace {

// Half of x to the nearest integer, halves to even.
int Half(int x) { return static_cast<int>(Round(x / 2.0)); }

// A letter and a double-byte ideograph: the height of a line that may hold either.
constexpr const char* kLineHeightSample = "A\xE6\x88\x91";

}  // namespace

void TQORImageBtn::PaintParentBackground() {
  HDC dc = FCanvas->Handle();
  if (!dc || !FParent) return;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, 0, 0, ClientWidth(), ClientHeight());
  // The parent's coordinates fall on the button.
  MoveWindowOrg(dc, -FLeft, -FTop);
  FParent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  // The parent's paint request paints its graphic children as well (a TWinCtrl included), so they are
  // not painted a second time: a half-transparent child would be blended twice.
  FParent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  RestoreDC(dc, saved);
}

void TQORImageBtn::WMPaint(TMessage& m) {
  if (FPainting) return;
  TCustomControl::WMPaint(m);
}

void TQORImageBtn::Paint() {
  if (FPainting) return;
  FPainting = true;
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{FPainting};

  if (FTransparent && !FMouseEntered) PaintParentBackground();
  TRect r = ClientRect();

  TQORPngObjects& pics = *FPngObjects;
  const TPNGObject* face = &pics.Up();
  if (!Enabled())
    face = &pics.Disabled();
  else if (FButtonState == 0)
    face = FMouseInControl ? &pics.Hot() : &pics.Up();
  else if (FButtonState == 2 || FButtonState == 3)
    face = &pics.Down();
  FCanvas->Draw(0, 0, *face);

  const TPNGObject& icon = pics.Icon();
  pics.Icon().Draw(*FCanvas, TRect{r.Left + FCaptionLeftMargin + FLeftMargin, r.Top + Half(r.Height() - icon.Height()),
                                   r.Right, r.Bottom});
  PaintCaption(r, icon.Empty() ? 0 : icon.Width());
}

void TQORImageBtn::PaintCaption(TRect r, int iconWidth) {
  TCanvas& canvas = *FCanvas;
  canvas.Brush().SetStyle(bsClear);
  canvas.SetFont(Font());
  const int h = canvas.TextHeight(kLineHeightSample);
  TStringList lines;
  lines.SetText(Caption());
  const int n = lines.Count();

  if (FCaptionTopMargin >= 0)
    r.Top += FCaptionTopMargin;
  else
    r.Top += Half(r.Height() - n * h - (n - 1) * FSpacing);
  if (!FAlignCenter) r.Left += iconWidth + 2 * FCaptionLeftMargin + FLeftMargin;
  // Each line is centred on the whole width.
  const int left = r.Left;
  const int size = canvas.Font().Size();

  for (int i = 0; i < n; ++i) {
    const std::string& line = lines[i];
    canvas.Font().SetStyle(0);
    if (i == 0) {
      canvas.Font().SetSize(size);
      if (FCaptionFirstLineBold) canvas.Font().SetStyle(fsBold);
    } else {
      canvas.Font().SetSize(FFontSize2);
      canvas.Font().SetColor(FFontColor2);
      if (FCaptionSecondLineBold) canvas.Font().SetStyle(fsBold);
    }
    if (FAlignCenter) {
      r.Left = left;
      const int d = Half(r.Right - r.Left - canvas.TextWidth(line));
      if (d > 0) r.Left += d;
    }
    if (Enabled()) {
      DrawText(canvas.Handle(), line, r, DT_SINGLELINE);
    } else {
      OffsetRect(r, 1, 1);
      canvas.Font().SetColor(clBtnHighlight);
      DrawText(canvas.Handle(), line, r, DT_SINGLELINE);
      OffsetRect(r, -1, -1);
      canvas.Font().SetColor(clBtnShadow);
      DrawText(canvas.Handle(), line, r, DT_SINGLELINE);
    }
    r.Top += FSpacing + h;
  }
}

}  // namespace controls
