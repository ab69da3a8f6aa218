// The gradient fill over the canvas pen.
#include "controls/Gradient.h"

#include <cstdint>

namespace controls {

using namespace platform;

void DrawGradientColor(TCanvas& canvas, const TRect& rect, TColor startColor, TColor endColor, bool vertical) {
  TPen& pen = canvas.Pen();
  // The caller's pen comes back also when drawing fails.
  struct TSavedPen {
    TPen& Pen;
    TColor Color = Pen.Color();
    TPenStyle Style = Pen.Style();
    int Width = Pen.Width();
    ~TSavedPen() {
      Pen.SetColor(Color);
      Pen.SetStyle(Style);
      Pen.SetWidth(Width);
    }
  } saved{pen};
  pen.SetStyle(psSolid);
  pen.SetWidth(1);

  int extent = vertical ? rect.Height() : rect.Width();
  if (extent <= 0) extent = 1;
  const int divisor = extent - 1;
  const auto from = static_cast<uint32_t>(ColorToRGB(startColor));
  const auto to = static_cast<uint32_t>(ColorToRGB(endColor));
  auto mix = [](uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(a + t * (b - a)); };
  auto colourAt = [&](int step) {
    // A single line has no second end to run to: it takes the start colour.
    const double t = divisor > 0 ? static_cast<double>(step) / divisor : 0.0;
    return RGB(mix(GetRValue(from), GetRValue(to), t), mix(GetGValue(from), GetGValue(to), t),
               mix(GetBValue(from), GetBValue(to), t));
  };

  if (vertical) {
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      pen.SetColor(colourAt(y - rect.Top));
      canvas.MoveTo(rect.Left, y);
      canvas.LineTo(rect.Right, y);
    }
  } else {
    for (int x = rect.Left; x < rect.Right; ++x) {
      pen.SetColor(colourAt(x - rect.Left));
      canvas.MoveTo(x, rect.Top);
      canvas.LineTo(x, rect.Bottom);
    }
  }
}

}  // namespace controls
