// The hint window's placement, border and text.
#include "ui/vcl/HintWindow.h"

#include "ui/drawing/Gdi.h"
#include "ui/drawing/TextLayout.h"
#include "ui/vcl/Application.h"

namespace platform {

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  FVisible = false;
  FColor = clInfoBk;
  Font().SetColor(clInfoText);
  FParentFont = false;
}

void THintWindow::ActivateHint(const TRect& rect, const std::string& text) {
  SetCaption(text);
  SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
  SetVisible(true);
  Application().BringToFront(this);
  Invalidate();
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::string& text) {
  TBitmap scratch(1, 1);
  scratch.Canvas().SetFont(Font());
  TRect r{0, 0, maxWidth, 0};
  DrawText(scratch.Canvas().Handle(), text, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  // Text 100 pixels wide gives 106: one pixel of border on each side and the two that Paint leaves
  // on the left, with two to spare on the right.
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

void THintWindow::WMNCCalcSize(TMessage& m) {
  auto* p = reinterpret_cast<TNCCalcSizeParams*>(m.LParam);
  // Takes one pixel off each side of the window rectangle, which leaves room for the edge NCPaint
  // draws outside the client area.
  if (p) InflateRect(p->rgrc[0], -1, -1);
}

void THintWindow::WMNCPaint(TMessage& m) { NCPaint(reinterpret_cast<HDC>(m.WParam)); }

void THintWindow::NCPaint(HDC dc) {
  if (!dc) return;
  TRect r{0, 0, Width(), Height()};
  DrawEdge(dc, r, BDR_RAISEDOUTER, BF_RECT);
}

void THintWindow::Paint() {
  TRect r = ClientRect();
  r.Left += 2;
  r.Top += 2;
  Canvas().SetFont(Font());
  Canvas().Brush().SetStyle(bsClear);
  // Word breaking and DT_NOPREFIX match CalcHintRect, so the text wraps as it was measured and an
  // ampersand is drawn as it stands.
  DrawText(Canvas().Handle(), Caption(), r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DrawTextBiDiModeFlagsReadingOnly());
}

}  // namespace platform
