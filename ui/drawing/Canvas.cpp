// Canvas drawing: lines, shapes, fills, pixels, pictures and text on the bound context.
#include "ui/drawing/Canvas.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/FontEngine.h"
#include "ui/drawing/Gdi.h"
#include "ui/drawing/Graphic.h"
#include "ui/drawing/TextLayout.h"

namespace platform {
namespace {

// On/off runs of the dashed pen styles, in pixels.
struct TDash {
  // Runs alternate between on and off, starting with on; unused places are 0.
  std::array<int, 6> Runs;
  // How many runs are in use; 0 marks a line without gaps.
  int Count;
};
// Indexed directly by the pen style, so the rows must stay in the order of TPenStyle.
constexpr TDash kDashes[] = {
    {{1, 0, 0, 0, 0, 0}, 0},   // psSolid
    {{18, 6, 0, 0, 0, 0}, 2},  // psDash
    {{3, 3, 0, 0, 0, 0}, 2},   // psDot
    {{9, 6, 3, 6, 0, 0}, 4},   // psDashDot
    {{9, 3, 3, 3, 3, 3}, 6},   // psDashDotDot
};

// Walks the runs until the phase falls inside one; even runs are on. For psDashDot the period is
// 24: phase 40 leaves 16, passes 9 and 6, and lands at 1 in the third run, which is on. Styles
// after psDashDotDot count as solid.
bool DashOn(TPenStyle style, int phase) {
  if (style > psDashDotDot || kDashes[style].Count == 0) return true;
  const TDash& d = kDashes[style];
  int period = 0;
  for (int i = 0; i < d.Count; ++i) period += d.Runs[static_cast<size_t>(i)];
  int p = phase % period;
  for (int i = 0; i < d.Count; ++i) {
    if (p < d.Runs[static_cast<size_t>(i)]) return i % 2 == 0;
    p -= d.Runs[static_cast<size_t>(i)];
  }
  return true;
}

void RequireDC(HDC dc) {
  if (!dc) throw Exception("Canvas does not allow drawing");
}

}  // namespace

// Changes to pen, brush or font only set a flag; Sync copies the values when drawing next needs
// them, so several changes in a row cost one copy.
TCanvas::TCanvas() {
  FPen.OnChange = [this](TObject*) { FPenDirty = true; };
  FBrush.OnChange = [this](TObject*) { FBrushDirty = true; };
  FFont.OnChange = [this](TObject*) { FFontDirty = true; };
}

TCanvas::~TCanvas() = default;

// Here the canvas owns its context, while SetHandle merely borrows one that its caller must keep
// alive.
void TCanvas::BindBitmap(TBitmap* bitmap) {
  FOwnDC = std::make_unique<TDeviceContext>(bitmap);
  FDC = FOwnDC.get();
  FPenDirty = FBrushDirty = FFontDirty = true;
}

// Syncing first lets code that draws directly on the context find the current brush and font
// there.
HDC TCanvas::Handle() {
  Sync();
  return FDC;
}

void TCanvas::SetHandle(HDC dc) {
  if (FDC == dc) return;
  FDC = dc;
  FPenDirty = FBrushDirty = FFontDirty = true;
}

void TCanvas::Sync() {
  if (!FDC) return;
  // A different Generation means the values copied earlier can no longer be relied on, so brush
  // and font are copied again even if the canvas saw no change.
  if (FGeneration != FDC->Generation) {
    FBrushDirty = FFontDirty = true;
    FGeneration = FDC->Generation;
  }
  if (FBrushDirty) {
    FDC->Brush.Color = static_cast<COLORREF>(ColorToRGB(FBrush.Color()));
    FDC->Brush.Null = FBrush.Style() == bsClear;
    FDC->Brush.Pattern = FBrush.Pattern();
    // Text takes its background from the brush: a clear brush makes it transparent, any other
    // fills behind the letters.
    FDC->BkColor = FDC->Brush.Color;
    FDC->BkMode = FBrush.Style() == bsClear ? TRANSPARENT : OPAQUE;
    FBrushDirty = false;
  }
  if (FFontDirty) {
    FDC->Font = FFont.Descriptor();
    FDC->TextColor = static_cast<COLORREF>(ColorToRGB(FFont.Color()));
    FFontDirty = false;
  }
  // The context receives no pen; PlotPen reads FPen directly, so clearing the flag is enough.
  FPenDirty = false;
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::PlotPen(int x, int y) {
  const int w = std::max(1, FPen.Width());
  // The pen is a square around the point: width 3 at x = 10 covers 9 to 11, width 2 covers 10 and
  // 11.
  const int x0 = x - (w - 1) / 2, y0 = y - (w - 1) / 2;
  const uint32_t color = static_cast<uint32_t>(ColorToRGB(FPen.Color()));
  for (int j = 0; j < w; ++j) {
    for (int i = 0; i < w; ++i) {
      int px = x0 + i, py = y0 + j;
      switch (FPen.Mode()) {
        case pmCopy:
          FDC->SetPixel(px, py, color);
          break;
        case pmBlack:
          FDC->SetPixel(px, py, 0);
          break;
        case pmWhite:
          FDC->SetPixel(px, py, 0xFFFFFF);
          break;
        case pmNot:
          FDC->XorPixel(px, py, 0xFFFFFF);
          break;
        case pmXor:
          FDC->XorPixel(px, py, color);
          break;
        case pmNotXor:
          // The mask keeps the unused top byte zero after the inversion: 0x0000FF becomes
          // 0xFFFF00.
          FDC->XorPixel(px, py, ~color & 0xFFFFFF);
          break;
        case pmNotCopy:
          FDC->SetPixel(px, py, ~color & 0xFFFFFF);
          break;
        case pmNop:
          break;
      }
    }
  }
}

void TCanvas::LinePixels(int x0, int y0, int x1, int y1) {
  // Bresenham from the start point up to, not including, the end point.
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // From (0,0) to (3,1) err starts at 3 - 1 = 2 and the loop plots (0,0), (1,0) and (2,1). Equal
  // end points plot nothing.
  int err = dx + dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    // The phase also advances over gaps, and it carries on into the next line, so dashes run
    // evenly around corners.
    if (DashOn(FPen.Style(), FDashPhase++)) PlotPen(x, y);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void TCanvas::MoveTo(int x, int y) {
  FPenPos = {x, y};
  // Only a new start point restarts the dash pattern; LineTo leaves it running.
  FDashPhase = 0;
}

void TCanvas::LineTo(int x, int y) {
  RequireDC(FDC);
  Sync();
  // The end point is left for the next line to draw, so a joint is plotted once and an inverting
  // pen does not cancel itself there. The position moves on even when the pen is invisible.
  if (PenVisible()) LinePixels(FPenPos.X, FPenPos.Y, x, y);
  FPenPos = {x, y};
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  // LineTo moves the pen position, so it is put back at the end; the dash phase is not.
  TPoint saved = FPenPos;
  MoveTo(points[0].X, points[0].Y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
  FPenPos = saved;
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  RequireDC(FDC);
  Sync();
  if (points.size() < 2) return;
  if (FBrush.Style() != bsClear) {
    // Even-odd scan fill of pixel centres.
    int top = points[0].Y, bottom = points[0].Y;
    for (const TPoint& p : points) {
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
    for (int y = top; y < bottom; ++y) {
      std::vector<double> xs;
      // Vertices have whole coordinates, so a scan line at y + 0.5 never meets one, and no
      // crossing is counted twice.
      double cy = y + 0.5;
      for (size_t i = 0; i < points.size(); ++i) {
        TPoint a = points[i], b = points[(i + 1) % points.size()];
        // Edges that do not cross the line are skipped. That includes horizontal ones, which keeps
        // the divisor below from being zero.
        if ((a.Y <= cy) == (b.Y <= cy)) continue;
        xs.push_back(a.X + (cy - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y));
      }
      std::sort(xs.begin(), xs.end());
      // In a closed outline crossings come in pairs, and each pair bounds a filled span: 2.0 to
      // 5.0 fills pixels 2, 3 and 4.
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        for (int x = static_cast<int>(xs[i] + 0.5); x < static_cast<int>(xs[i + 1] + 0.5); ++x)
          FDC->SetDevicePixel(x + FDC->Offset.X, y + FDC->Offset.Y,
                              FDC->Brush.PixelAt(x + FDC->Offset.X, y + FDC->Offset.Y));
    }
  }
  if (PenVisible()) {
    FDashPhase = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      TPoint a = points[i], b = points[(i + 1) % points.size()];
      LinePixels(a.X, a.Y, b.X, b.Y);
    }
  }
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  RequireDC(FDC);
  Sync();
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!PenVisible()) {
    // Without an outline the shape is one pixel smaller at right and bottom: (0,0,10,10) is filled
    // as {0,0,9,9}. Ellipse does the same.
    FDC->FillRectBrush({x1, y1, x2 - 1, y2 - 1}, FDC->Brush);
    Changed();
    return;
  }
  const int w = std::max(1, FPen.Width());
  FDC->FillRectBrush({x1 + w, y1 + w, x2 - w, y2 - w}, FDC->Brush);
  // The outline lies inside the rectangle; each pixel is drawn once so that an inverting pen stays exact.
  const int saved = FPen.Width();
  // PlotPen would paint a square of the full pen width at each point, so the width is set to 1 and
  // the outline is built from w nested rings. The rings are solid, as the dash style is not
  // consulted here.
  FPen.SetWidth(1);
  for (int k = 0; k < w; ++k) {
    int l = x1 + k, t = y1 + k, r = x2 - 1 - k, b = y2 - 1 - k;
    // A pen thicker than half the rectangle runs out of rings early.
    if (l > r || t > b) break;
    for (int x = l; x <= r; ++x) {
      PlotPen(x, t);
      // In a ring one pixel high, top and bottom are the same row; plotting it twice would undo an
      // inverting pen.
      if (b != t) PlotPen(x, b);
    }
    for (int y = t + 1; y < b; ++y) {
      PlotPen(l, y);
      if (r != l) PlotPen(r, y);
    }
  }
  FPen.SetWidth(saved);
  // Changing the width and restoring it can set the flag through FPen.OnChange, though the pen
  // ends up as it was.
  FPenDirty = false;
  Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  RequireDC(FDC);
  Sync();
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const bool pen = PenVisible();
  if (!pen) {
    --x2;
    --y2;
  }
  if (x2 <= x1 || y2 <= y1) return;
  const TRect area{x1, y1, x2, y2};
  auto inside = [&](int x, int y) { return EllipseCovers(area, x, y); };
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      if (!inside(x, y)) continue;
      // A covered pixel belongs to the outline if one of its four direct neighbours is not
      // covered. Without a pen it is filled like the interior.
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      if (edge && pen) {
        PlotPen(x, y);
      } else if (!FDC->Brush.Null) {
        int dx = x + FDC->Offset.X, dy = y + FDC->Offset.Y;
        FDC->SetDevicePixel(dx, dy, FDC->Brush.PixelAt(dx, dy));
      }
    }
  }
  Changed();
}

bool EllipseCovers(const TRect& r, int x, int y) {
  // Besides limiting the area, this returns early for an empty rectangle, so the radii below are
  // never zero.
  if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) return false;
  const double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
  const double rx = (r.Right - r.Left) / 2.0, ry = (r.Bottom - r.Top) / 2.0;
  // Tests the pixel's centre: in a 4x4 area (0,0) gives 0.5625 + 0.5625 = 1.125 and is outside,
  // (1,0) gives 0.0625 + 0.5625 = 0.625 and is inside.
  const double ex = (x + 0.5 - cx) / rx, ey = (y + 0.5 - cy) / ry;
  return ex * ex + ey * ey <= 1.0;
}

void TCanvas::FillRect(const TRect& r) {
  RequireDC(FDC);
  Sync();
  FDC->FillRectBrush(r, FDC->Brush);
  Changed();
}

void TCanvas::FrameRect(const TRect& r) {
  RequireDC(FDC);
  Sync();
  // Works on a copy, so that the frame is drawn even with a clear brush while the context's own
  // brush stays as it is.
  TBrushData b = FDC->Brush;
  b.Null = false;
  platform::FrameRect(FDC, r, &b);
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
  RequireDC(FDC);
  Sync();
  platform::DrawFocusRect(FDC, r);
  Changed();
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style) {
  RequireDC(FDC);
  Sync();
  TBitmap* target = FDC->Target();
  const int w = target->Width(), h = target->Height();
  // From here on the search runs in device coordinates, as RawPixel and SetDevicePixel need them.
  const int sx = x + FDC->Offset.X, sy = y + FDC->Offset.Y;
  if (!FDC->Visible(sx, sy)) return;
  // Stored pixels are already reduced to the bitmap's format, so the colour sought must be reduced
  // too, or silver would match nothing on a 1-bit bitmap.
  const uint32_t key = target->Quantize(ColorToPixel(ColorToRGB(color))) & 0xFFFFFFu;
  auto fillable = [&](int px, int py) {
    bool same = (target->RawPixel(px, py) & 0xFFFFFFu) == key;
    return style == fsBorder ? !same : same;
  };
  if (!fillable(sx, sy)) return;
  std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  seen[static_cast<size_t>(sy) * w + sx] = 1;
  std::vector<std::pair<int, int>> area;
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    area.emplace_back(px, py);
    const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (auto [nx, ny] : next) {
      // Visibility is tested first because neither RawPixel nor the index into seen checks its
      // range.
      if (!FDC->Visible(nx, ny)) continue;
      size_t k = static_cast<size_t>(ny) * w + nx;
      if (seen[k] || !fillable(nx, ny)) continue;
      // Marking on push, not on pop, puts each pixel on the stack at most once.
      seen[k] = 1;
      stack.emplace_back(nx, ny);
    }
  }
  // Fill after the search, so the fill colour cannot change what is fillable.
  if (!FDC->Brush.Null)
    for (auto [px, py] : area) FDC->SetDevicePixel(px, py, FDC->Brush.PixelAt(px, py));
  Changed();
}

TColor TCanvas::Pixels(int x, int y) {
  RequireDC(FDC);
  return static_cast<TColor>(FDC->GetPixel(x, y));
}

// No Sync is needed, because the colour comes from the argument and not from pen or brush.
void TCanvas::SetPixels(int x, int y, TColor color) {
  RequireDC(FDC);
  FDC->SetPixel(x, y, static_cast<COLORREF>(ColorToRGB(color)));
  Changed();
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
  graphic.Draw(*this, rect);
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sr) {
  RequireDC(FDC);
  // Handle() syncs the target, so a raster operation that involves the brush uses the current one.
  StretchBlt(Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), source.Handle(), sr.Left, sr.Top, sr.Width(),
             sr.Height(), CopyMode);
  Changed();
}

TRect TCanvas::ClipRect() {
  RequireDC(FDC);
  return FDC->ClipBox();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  RequireDC(FDC);
  Sync();
  const int width = MeasureText(FDC->Font, text);
  if (FDC->BkMode == OPAQUE) FDC->FillRect({x, y, x + width, y + GetFontMetrics(FDC->Font).Height}, FDC->BkColor);
  RenderText(*FDC, x, y, FDC->Font, text, FDC->TextColor);
  // The pen position moves to the end of the text, so output can continue there; TextRect leaves
  // it alone.
  FPenPos = {x + width, y};
  Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text) {
  RequireDC(FDC);
  Sync();
  // The clip is narrowed to rect for this text only and must be put back, or later drawing would
  // stay confined to it.
  auto saved = FDC->Clip;
  IntersectClipRect(FDC, rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (FDC->BkMode == OPAQUE) FDC->FillRect(rect, FDC->BkColor);
  RenderText(*FDC, x, y, FDC->Font, text, FDC->TextColor);
  FDC->Clip = saved;
  Changed();
}

// Measures with the canvas's own font and not the context's, so it works without a context.
int TCanvas::TextWidth(std::string_view text) { return MeasureText(FFont.Descriptor(), text); }
int TCanvas::TextHeight(std::string_view) { return GetFontMetrics(FFont.Descriptor()).Height; }
TSize TCanvas::TextExtent(std::string_view text) { return {TextWidth(text), TextHeight(text)}; }

// Draws width nested frames and shrinks rect to what is left inside: {0,0,10,10} with width 2
// comes back as {2,2,8,8}. The pen keeps width 1 and, if a frame was drawn, the bottom colour.
void Frame3D(TCanvas& canvas, TRect& rect, TColor top, TColor bottom, int width) {
  canvas.Pen().SetWidth(1);
  // Lines run through the last pixel inside the rectangle, so right and bottom step back by one
  // while drawing and are restored at the end.
  --rect.Bottom;
  --rect.Right;
  while (width-- > 0) {
    canvas.Pen().SetColor(top);
    canvas.Polyline({{rect.Left, rect.Bottom}, {rect.Left, rect.Top}, {rect.Right, rect.Top}});
    canvas.Pen().SetColor(bottom);
    // A line omits its end point, so aiming at Left - 1 is what draws the corner pixel at Left.
    canvas.Polyline({{rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left - 1, rect.Bottom}});
    InflateRect(rect, -1, -1);
  }
  ++rect.Bottom;
  ++rect.Right;
}

}  // namespace platform
