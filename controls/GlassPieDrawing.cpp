// TGlassPie's chart: the disc and its side band, the slices as flood-filled faces between boundary lines,
// and the glass blend of the glossy picture over everything that is not background.
#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/GlassPieControl.h"
#include "platform/text/Text.h"
#include "ui/drawing/Canvas.h"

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

// Whether p may seed the fill of a slice's side band: the pixel and its four neighbours lie in the underside,
// so that its rim holds the fill inside the disc; the face does not cover it; it lies between the slice's
// vertical boundaries (left and right exclusive) and on no line.
bool SeedsBand(TCanvas& canvas, const TRect& underside, const TRect& face, int32_t left, int32_t right, TPoint p) {
  if (p.X <= left || p.X >= right || EllipseCovers(face, p.X, p.Y)) return false;
  for (const TPoint q : {p, TPoint{p.X - 1, p.Y}, TPoint{p.X + 1, p.Y}, TPoint{p.X, p.Y - 1}, TPoint{p.X, p.Y + 1}})
    if (!EllipseCovers(underside, q.X, q.Y)) return false;
  return canvas.Pixels(p.X, p.Y) != ColorToRGB(clBlack);
}

// Visits lo..hi from its middle outwards until visit returns true.
template <class Visit>
bool FromTheMiddle(int32_t lo, int32_t hi, Visit visit) {
  if (lo > hi) return false;
  const int32_t mid = lo + (hi - lo) / 2;
  for (int32_t k = 0; mid - k >= lo || mid + k <= hi; ++k) {
    if (mid + k <= hi && visit(mid + k)) return true;
    if (k > 0 && mid - k >= lo && visit(mid - k)) return true;
  }
  return false;
}

// Where to seed the band between the columns left and right (exclusive): preferred when it may, else the
// pixel that may nearest the middle of the band's columns, halfway between the face's lower rim and the
// underside's; none when the band is too thin to hold one.
std::optional<TPoint> BandSeed(TCanvas& canvas, const TRect& underside, const TRect& face, int32_t left, int32_t right,
                               TPoint preferred) {
  if (SeedsBand(canvas, underside, face, left, right, preferred)) return preferred;
  std::optional<TPoint> seed;
  FromTheMiddle(std::max(left + 1, underside.Left), std::min(right - 1, underside.Right - 1), [&](int32_t x) {
    int32_t bottom = underside.Bottom - 1;
    while (bottom > underside.Top && !EllipseCovers(underside, x, bottom)) --bottom;
    int32_t top = bottom;
    while (top > face.Top && !EllipseCovers(face, x, top)) --top;
    return FromTheMiddle(top + 1, bottom - 1, [&](int32_t y) {
      if (!SeedsBand(canvas, underside, face, left, right, {x, y})) return false;
      seed = TPoint{x, y};
      return true;
    });
  });
  return seed;
}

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
  // The column of the last side boundary: the next band lies left of it.
  int32_t bandRight = r0.Right;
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
      const int32_t bx = r2.Right / 2, by = r2.Bottom / 2;
      // Near the ends that point can fall on the rim or left of the disc, and a fill from there would flood
      // the background: the band is then seeded in its middle, or left alone when too thin to hold a seed.
      const std::optional<TPoint> bandSeed = BandSeed(canvas, r0, r1, p.X, bandRight, PointOf(m2, bx, by, bx, by));
      bandRight = p.X;
      if (bandSeed) {
        canvas.Brush().SetColor(item.DarkColor());
        canvas.FloodFill(bandSeed->X, bandSeed->Y, clBlack, fsBorder);
      }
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
