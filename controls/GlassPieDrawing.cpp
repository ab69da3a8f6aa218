// TGlassPie's chart: the disc and its side band, the slices as flood-filled faces between boundary lines,
// and the glass blend of the glossy picture over everything that is not background.
#include <algorithm>
#include <cmath>

#include "controls/GlassPieControl.h"
#include "platform/drawing/Canvas.h"
#include "platform/text/Text.h"

namespace controls {

using namespace platform;

namespace {

// 2 pi / 100: one percent of the circle.
constexpr double kRadiansPerPercent = 0.0628318530717958648;

// The point of a percentage on an ellipse: 0 at the left end, 25 at the top, 50 at the right end.
TPoint PointOf(double percent, double ux, double uy, double rx, double ry) {
  const double a = percent * kRadiansPerPercent;
  return {static_cast<int32_t>(Round(ux - std::cos(a) * rx)), static_cast<int32_t>(Round(uy - std::sin(a) * ry))};
}

bool IsWhole(double v) { return v == std::trunc(v); }

}  // namespace

void TGlassPie::DrawChart() {
  TCanvas& canvas = FPieBitmap->Canvas();
  canvas.Brush().SetColor(Color());
  canvas.Pen().SetColor(Color());
  canvas.Rectangle(0, 0, FPieBitmap->Width(), FPieBitmap->Height());

  TRect r0 = canvas.ClipRect();
  InflateRect(r0, -1, -1);
  TRect r1 = r0, r2 = r0;
  r1.Bottom -= static_cast<int32_t>(std::trunc(r0.Bottom * 0.09));
  r2.Bottom -= static_cast<int32_t>(std::trunc(r0.Bottom * 0.045));
  const int32_t cx = r1.Right / 2, cy = r1.Bottom / 2;

  // The underside first: what the face leaves of it is the side band.
  canvas.Pen().SetColor(clBlack);
  canvas.Brush().SetColor(FDarkBaseColor);
  canvas.Ellipse(r0);
  canvas.Brush().SetColor(FBaseColor);
  canvas.Ellipse(r1);
  canvas.MoveTo(r1.Left, cy);
  canvas.LineTo(cx, cy);

  double sum = 0, d = 0;
  bool sideDrawn = false;
  for (int i = 0; i < FFanShaped->Count(); ++i) {
    const TFanShapedItem& item = *FFanShaped->GetItem(i);
    // Thin slices still get a visible sliver; the rest count in whole percent.
    const double e = item.Percent() < 1 ? 0.6 : static_cast<double>(Round(item.Percent()));
    sum += e;
    if (sum > 100) break;
    // On the lower half the boundary reaches a little further, so that it meets the rim.
    if (sum > 51) d = IsWhole(sum) && sum != 64 && sum != 66 ? 0 : 0.31;

    const TPoint p = PointOf(sum, cx, cy, cx + d, cy + d);
    canvas.MoveTo(cx, cy);
    canvas.LineTo(p.X, p.Y);

    const double m = sum - e / 2;
    canvas.Brush().SetColor(item.Color());
    const TPoint seed = PointOf(m, cx, cy, cx - 5, cy - 5);
    canvas.FloodFill(seed.X, seed.Y, clBlack, fsBorder);

    if (e <= 1) {
      const int32_t k = e == 1 ? 10 : 6;
      const TPoint mark = PointOf(m, cx, cy, r1.Right / k, r1.Bottom / k);
      canvas.MoveTo(cx, cy);
      canvas.LineTo(mark.X, mark.Y);
    }

    if (sum > 51) {
      if (e <= 1) canvas.MoveTo(p.X, p.Y);
      const int32_t half = r0.Bottom / 2;
      canvas.LineTo(p.X, static_cast<int32_t>(Round(half - std::sin(sum * kRadiansPerPercent) * half)));
      // The first band seeds between the right end and its boundary, the later ones in their middle.
      const double m2 = sideDrawn ? sum - e / 2 : sum - (sum - 50) * 0.2;
      sideDrawn = true;
      canvas.Brush().SetColor(item.DarkColor());
      const int32_t bx = r2.Right / 2, by = r2.Bottom / 2;
      const TPoint bandSeed = PointOf(m2, bx, by, bx, by);
      canvas.FloodFill(bandSeed.X, bandSeed.Y, clBlack, fsBorder);
    }
  }
}

void TGlassPie::BlendGlass() {
  const uint32_t key = FPieBitmap->RawPixel(0, 0) & 0xFFFFFFu;
  const int t = FTransparency;
  const int w = std::min(FBackground->Width(), FPieBitmap->Width());
  const int h = std::min(FBackground->Height(), FPieBitmap->Height());
  for (int y = 0; y < h; ++y) {
    uint8_t* drawing = FPieBitmap->ScanLine(y);
    const uint8_t* picture = FBackground->ScanLine(y);
    for (int x = 0; x < w; ++x, drawing += 4, picture += 4) {
      const uint32_t px = drawing[0] | (drawing[1] << 8) | (static_cast<uint32_t>(drawing[2]) << 16);
      if (px == key) continue;
      for (int c = 0; c < 3; ++c)
        drawing[c] = static_cast<uint8_t>(std::clamp(((100 - t) * drawing[c] + t * picture[c]) / 100, 0, 255));
    }
  }
  FPieBitmap->Changed();
}

}  // namespace controls
