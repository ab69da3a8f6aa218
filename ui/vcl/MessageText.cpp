// Laying out, scrolling and painting a message's text.
#include "ui/vcl/MessageText.h"

#include <algorithm>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Gdi.h"
#include "ui/drawing/TextLayout.h"

namespace platform {

namespace {
// Shows a long text word-wrapped inside a margin and scrolls it by pixels. TextHeight measures the
// text and keeps the result, MaxScrollTop derives the range from it, and SetScrollTop holds the
// offset within that range for wheel and keys alike. Paint draws the whole text shifted up by the
// offset and clipped to the text area. Measuring and painting use the same layout flags, so that
// the height matches the lines drawn.
constexpr int kMargin = 4;
constexpr int kWheelNotch = 120, kLinesPerNotch = 3;
// The text is shown as given: an "&" in a path is not an accelerator.
constexpr uint32_t kLayout = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
}  // namespace

TMessageText::TMessageText(TComponent* owner) : TCustomControl(owner) {
  TabStop = true;
  SetColor(clWindow);
}

void TMessageText::SetText(const std::string& value) {
  if (value == FText) return;
  FText = value;
  FScrollTop = 0;
  // The kept height is checked against the width alone, so new text has to discard it here; -1
  // marks it as not measured.
  FLaidOutHeight = -1;
  Invalidate();
}

TRect TMessageText::TextArea() const {
  TRect r = ClientRect();
  InflateRect(r, -kMargin, -kMargin);
  return r;
}

int TMessageText::TextHeight() {
  if (FLaidOutHeight >= 0 && FLaidOutWidth == TextArea().Width()) return FLaidOutHeight;
  // Measured on a canvas of its own, so that the layout is known before the first paint.
  TBitmap measure;
  measure.SetSize(1, 1);
  measure.Canvas().Font().Assign(&Font());
  TRect r = TextArea();
  // DT_CALCRECT draws nothing and extends the bottom to fit the text wrapped at this width.
  r.Bottom = r.Top;
  DrawText(measure.Canvas().Handle(), FText, r, kLayout | DT_CALCRECT);
  FLaidOutWidth = TextArea().Width();
  FLaidOutHeight = r.Height();
  return FLaidOutHeight;
}

int TMessageText::LineHeight() {
  TBitmap measure;
  measure.SetSize(1, 1);
  measure.Canvas().Font().Assign(&Font());
  return std::max(1, measure.Canvas().TextHeight("Ag"));
}

// Zero when the text fits, which pins the offset to the top.
int TMessageText::MaxScrollTop() { return std::max(0, TextHeight() - TextArea().Height()); }

void TMessageText::SetScrollTop(int value) {
  // Clamped before the comparison, so scrolling on at either end causes no repaint.
  value = std::clamp(value, 0, MaxScrollTop());
  if (value == FScrollTop) return;
  FScrollTop = value;
  Invalidate();
}

void TMessageText::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS; }

void TMessageText::Dispatch(TMessage& m) {
  if (m.Msg == WM_MOUSEWHEEL) {
    const int delta = static_cast<int16_t>((m.WParam >> 16) & 0xFFFF);
    // Multiplying before dividing lets part of a notch count: with 16-pixel lines, a delta of 120
    // moves 48 pixels and 40 moves 16. A positive delta scrolls towards the start.
    SetScrollTop(FScrollTop - delta * kLinesPerNotch * LineHeight() / kWheelNotch);
    // A nonzero result tells the sender that the wheel was handled, even at the end of the range,
    // so TInputDriver does not offer it to the parents.
    m.Result = 1;
    return;
  }
  TCustomControl::Dispatch(m);
}

void TMessageText::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (CanFocus()) SetFocus();
}

void TMessageText::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // A page leaves one line of overlap: an area of 352 with 16-pixel lines moves 336. In a very low
  // control it is still one line.
  const int page = std::max(LineHeight(), TextArea().Height() - LineHeight());
  switch (key) {
    case VK_UP:
      SetScrollTop(FScrollTop - LineHeight());
      break;
    case VK_DOWN:
      SetScrollTop(FScrollTop + LineHeight());
      break;
    case VK_PRIOR:
      SetScrollTop(FScrollTop - page);
      break;
    case VK_NEXT:
      SetScrollTop(FScrollTop + page);
      break;
    case VK_HOME:
      SetScrollTop(0);
      break;
    case VK_END:
      SetScrollTop(MaxScrollTop());
      break;
    default:
      // Other keys leave here with their code intact; a scrolling key is zeroed below to mark it
      // as used.
      return;
  }
  key = 0;
}

void TMessageText::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  canvas.Font().Assign(&Font());
  canvas.Brush().SetStyle(bsClear);
  const TRect area = TextArea();
  HDC dc = canvas.Handle();
  // Clipped to the area between the margins, so that a scrolled line does not run into them.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
  TRect r = area;
  // With the area's top at 4 and an offset of 30, the text starts at -26, and the clip hides what
  // lies above the area.
  OffsetRect(r, 0, -FScrollTop);
  r.Bottom = r.Top + TextHeight();
  DrawText(dc, FText, r, kLayout);
  // Lifts the clip before the focus rectangle, which lies in the margin outside it.
  RestoreDC(dc, saved);
  if (Focused()) {
    TRect focus = ClientRect();
    InflateRect(focus, -1, -1);
    canvas.DrawFocusRect(focus);
  }
}

}  // namespace platform
