// The flat hint window's font handling and border.
#include "controls/DAKHintWindow.h"

#include "ui/drawing/Gdi.h"

namespace controls {

using namespace platform;

void TDAKHintWindow::CMFontChanged(TMessage& m) {
  THintWindow::CMFontChanged(m);
  Canvas().SetFont(Font());
}

void TDAKHintWindow::NCPaint(HDC dc) {
  // No theme service stands behind this platform, so the edge is always the classic flat one.
  TRect r = Rect(0, 0, Width(), Height());
  DrawEdge(dc, r, BDR_RAISEDOUTER, BF_RECT | BF_MIDDLE | BF_FLAT);
}

}  // namespace controls
