// Block transfers, brushes, regions, edges and context state.
#include "ui/drawing/Gdi.h"

#include <cmath>
#include <vector>

#include "ui/drawing/Bitmap.h"

namespace platform {
namespace {

// A ternary raster operation on 24-bit values: bit i of the code is the result for pattern bit (i >> 2),
// source bit (i >> 1) and destination bit (i & 1).
uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    // Each set code bit adds the bits whose pattern, source and destination match that
    // combination. With code 0xCC, bits 2, 3, 6 and 7 are set; they are the four combinations with
    // a source bit of 1, so the result is the source alone.
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  // The complements above also set the top byte, so it is cut off here.
  return r & 0xFFFFFFu;
}

bool IsMono(HDC dc) { return dc && dc->Target() && dc->Target()->PixelFormat() == pf1bit; }

// Moving Bounds is enough, because Mask is indexed relative to the top-left of Bounds.
TRegion ToDevice(const TRegion& r, TPoint offset) {
  TRegion out = r;
  OffsetRect(out.Bounds, offset.X, offset.Y);
  return out;
}

// Stands in for a clip that is not set, in device coordinates; without a target bitmap the region
// stays empty.
TRegion WholeTarget(HDC dc) {
  TRegion r;
  if (dc->Target()) r.Bounds = {0, 0, dc->Target()->Width(), dc->Target()->Height()};
  return r;
}

// A non-empty region without a Mask is a plain rectangle; one that carries a Mask counts as
// complex.
int RegionKind(const std::optional<TRegion>& r) {
  if (!r || IsRectEmpty(r->Bounds)) return NULLREGION;
  return r->Mask.empty() ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

// Works in two passes: sample and convert the source into a w x h buffer, then combine it with
// brush and destination pixel by pixel. BitBlt and PatBlt both end here. An empty destination
// size, or a missing source that the operation needs, returns false before anything is drawn.
bool StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, uint32_t rop) {
  if (!dest || !dest->Target() || w <= 0 || h <= 0) return false;
  const uint8_t code = static_cast<uint8_t>(rop >> 16);
  // The source matters only if the result bits for source 1 differ from those for source 0. Code
  // 0xF0 gives 0x30 on both sides and needs none; 0xCC gives 0x33 against 0 and does.
  const bool needsSource = ((code >> 2) & 0x33) != (code & 0x33);
  if (needsSource && (!src || !src->Target() || sw <= 0 || sh <= 0)) return false;
  // Read the source first, so a transfer within one bitmap sees the pixels as they were.
  std::vector<uint32_t> source(static_cast<size_t>(w) * h, 0);
  // Marks the buffer entries that were really read, since 0 is also a valid colour.
  std::vector<uint8_t> present(source.size(), 0);
  if (needsSource) {
    TBitmap* sb = src->Target();
    const bool monoSrc = IsMono(src), monoDest = IsMono(dest);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        // Scales by truncating division, in 64 bits so the product cannot overflow. With sw = 2
        // and w = 5, i = 0 to 4 reads source columns 0, 0, 0, 1, 1.
        int px = sx + static_cast<int>(static_cast<long long>(i) * sw / w) + src->Offset.X;
        int py = sy + static_cast<int>(static_cast<long long>(j) * sh / h) + src->Offset.Y;
        if (px < 0 || py < 0 || px >= sb->Width() || py >= sb->Height()) continue;
        uint32_t v = sb->RawPixel(px, py) & 0xFFFFFFu;
        // Colours are converted only when exactly one side is 1-bit; between two bitmaps of the
        // same kind the raw values go through unchanged.
        if (monoSrc && !monoDest)
          v = ColorToPixel(static_cast<TColor>(v == 0 ? dest->TextColor : dest->BkColor)) & 0xFFFFFFu;
        else if (!monoSrc && monoDest)
          v = v == (ColorToPixel(static_cast<TColor>(src->BkColor)) & 0xFFFFFFu) ? 0xFFFFFFu : 0;
        size_t k = static_cast<size_t>(j) * w + i;
        source[k] = v;
        present[k] = 1;
      }
    }
  }
  TBitmap* db = dest->Target();
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      size_t k = static_cast<size_t>(j) * w + i;
      // Where the source rectangle reaches outside its bitmap, the destination keeps its pixels.
      if (needsSource && !present[k]) continue;
      // From here on the coordinates are device ones; the visibility test, the brush lookup and
      // the pixel access all share them.
      int dx = x + i + dest->Offset.X, dy = y + j + dest->Offset.Y;
      if (!dest->Visible(dx, dy)) continue;
      uint32_t d = db->RawPixel(dx, dy) & 0xFFFFFFu;
      uint32_t p = dest->Brush.PixelAt(dx, dy) & 0xFFFFFFu;
      dest->SetDevicePixel(dx, dy, 0xFF000000u | Rop3(code, p, source[k], d));
    }
  }
  return true;
}

bool BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop) {
  return StretchBlt(dest, x, y, w, h, src, sx, sy, w, h, rop);
}

// Passes no source, so an operation that needs one returns false.
bool PatBlt(HDC dest, int x, int y, int w, int h, uint32_t rop) {
  return StretchBlt(dest, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

// The caller owns the brush and frees it with DeleteObject.
HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = new TBrushData;
  b->Color = color & 0xFFFFFFu;
  return b;
}
HBRUSH GetSysColorBrush(uint32_t index) { return CreateSolidBrush(GetSysColor(index)); }
void DeleteObject(HBRUSH brush) { delete brush; }

int FillRect(HDC dc, const TRect& rect, HBRUSH brush) {
  if (!dc || !brush) return 0;
  dc->FillRectBrush(rect, *brush);
  return 1;
}

int FrameRect(HDC dc, const TRect& r, HBRUSH brush) {
  if (!dc || !brush || IsRectEmpty(r)) return 0;
  // The top and bottom rows take the full width including the corners, so the side columns start
  // one pixel below and stop one pixel above them.
  dc->FillRectBrush({r.Left, r.Top, r.Right, r.Top + 1}, *brush);
  dc->FillRectBrush({r.Left, r.Bottom - 1, r.Right, r.Bottom}, *brush);
  dc->FillRectBrush({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, *brush);
  dc->FillRectBrush({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, *brush);
  return 1;
}

void DrawFocusRect(HDC dc, const TRect& r) {
  if (!dc || IsRectEmpty(r)) return;
  // Every other pixel, aligned to device coordinates, each frame pixel once.
  auto dot = [&](int x, int y) {
    // Adding the offset ties the dots to the device: with Offset.X = 3, logical (1, 0) has the sum
    // 4 and is inverted, (2, 0) is not. Drawing the same frame again at the same place inverts the
    // same pixels back.
    if (((x + dc->Offset.X + y + dc->Offset.Y) & 1) == 0) dc->XorPixel(x, y, 0xFFFFFF);
  };
  for (int x = r.Left; x < r.Right; ++x) {
    dot(x, r.Top);
    // In a frame one pixel high, top and bottom are the same row; a second XOR would wipe out the
    // first. The check on the right column below does the same for width 1.
    if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
  }
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    dot(r.Left, y);
    if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
  }
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  COLORREF old = dc->TextColor;
  dc->TextColor = color & 0xFFFFFFu;
  return old;
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
  COLORREF old = dc->BkColor;
  dc->BkColor = color & 0xFFFFFFu;
  return old;
}
int SetBkMode(HDC dc, int mode) {
  int old = dc->BkMode;
  dc->BkMode = mode;
  return old;
}
COLORREF GetPixel(HDC dc, int x, int y) { return dc->GetPixel(x, y); }
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  dc->SetPixel(x, y, color);
  return dc->GetPixel(x, y);
}

int SaveDC(HDC dc) { return dc->Save(); }
bool RestoreDC(HDC dc, int saved) { return dc->Restore(saved); }
// Moves only the origin. The clip is held in device coordinates and stays where it is.
void MoveWindowOrg(HDC dc, int dx, int dy) {
  dc->Offset.X += dx;
  dc->Offset.Y += dy;
}
// Replaces the offset instead of adding to it as MoveWindowOrg does; old may be null.
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* old) {
  if (old) *old = dc->Offset;
  dc->Offset = {x, y};
  return true;
}
bool GetViewportOrgEx(HDC dc, TPoint* origin) {
  *origin = dc->Offset;
  return true;
}

// Any empty or inverted rectangle becomes the all-zero one. The caller owns the region and frees
// it with DeleteObject.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto* r = new TRegion;
  r->Bounds = IsRectEmpty({left, top, right, bottom}) ? TRect{} : TRect{left, top, right, bottom};
  return r;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
  HRGN rgn = CreateRectRgn(left, top, right, bottom);
  const TRect& b = rgn->Bounds;
  if (IsRectEmpty(b)) return rgn;
  // The radii are half the ellipse size, capped so that opposite corners meet in the middle at
  // most. A zero radius leaves the plain rectangle without a Mask.
  const double rx = std::min(w, b.Width()) / 2.0, ry = std::min(h, b.Height()) / 2.0;
  if (rx <= 0 || ry <= 0) return rgn;
  rgn->Mask.assign(static_cast<size_t>(b.Width()) * b.Height(), 1);
  for (int y = b.Top; y < b.Bottom; ++y) {
    for (int x = b.Left; x < b.Right; ++x) {
      double px = x + 0.5, py = y + 0.5;
      // Clamps the pixel centre to the inner rectangle of corner centres. Outside the corner areas
      // at least one distance is 0 and the other at most 1, so only corner pixels can be cut.
      double cx = px < b.Left + rx ? b.Left + rx : px > b.Right - rx ? b.Right - rx : px;
      double cy = py < b.Top + ry ? b.Top + ry : py > b.Bottom - ry ? b.Bottom - ry : py;
      double ex = (px - cx) / rx, ey = (py - cy) / ry;
      // For a 10 x 10 region with w = h = 4, pixel (0, 0) gives 0.5625 + 0.5625 = 1.125 and is
      // cut; pixel (1, 0) gives 0.0625 + 0.5625 = 0.625 and stays.
      if (ex * ex + ey * ey > 1.0) rgn->Mask[static_cast<size_t>(y - b.Top) * b.Width() + (x - b.Left)] = 0;
    }
  }
  return rgn;
}

void DeleteObject(HRGN region) { delete region; }
bool PtInRegion(HRGN region, int x, int y) { return region && region->Contains(x, y); }

int SelectClipRgn(HDC dc, HRGN region) {
  if (!region) {
    dc->Clip.reset();
    return SIMPLEREGION;
  }
  // The context keeps its own moved copy, so the caller still owns region and may delete it
  // afterwards.
  dc->Clip = ToDevice(*region, dc->Offset);
  return RegionKind(dc->Clip);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  TRegion r;
  r.Bounds = {left + dc->Offset.X, top + dc->Offset.Y, right + dc->Offset.X, bottom + dc->Offset.Y};
  // With no clip set, the whole target is the starting area, so the result is bounded by the
  // bitmap.
  dc->Clip = TRegion::Intersect(dc->Clip ? *dc->Clip : WholeTarget(dc), r);
  return RegionKind(dc->Clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  TRegion base = dc->Clip ? *dc->Clip : WholeTarget(dc);
  TRect cut{left + dc->Offset.X, top + dc->Offset.Y, right + dc->Offset.X, bottom + dc->Offset.Y};
  TRegion out;
  out.Bounds = base.Bounds;
  // A rectangle with a hole needs a Mask: one byte per pixel of the old bounds, filled row by row
  // in the order Contains looks them up. The max calls keep a negative size from becoming a huge
  // one.
  out.Mask.resize(static_cast<size_t>(std::max(0, base.Bounds.Width())) * std::max(0, base.Bounds.Height()));
  size_t i = 0;
  for (int y = base.Bounds.Top; y < base.Bounds.Bottom; ++y)
    for (int x = base.Bounds.Left; x < base.Bounds.Right; ++x)
      out.Mask[i++] = base.Contains(x, y) && !PtInRect(cut, {x, y});
  dc->Clip = out;
  return RegionKind(dc->Clip);
}

int GetClipBox(HDC dc, TRect* rect) {
  *rect = dc->ClipBox();
  return IsRectEmpty(*rect) ? NULLREGION : SIMPLEREGION;
}

bool DrawEdge(HDC dc, TRect& rect, uint32_t edge, uint32_t flags) {
  struct TPair {
    uint32_t TopLeft, BottomRight;
  };
  // Picks the colours of the outer ring, or nothing if edge has no outer bit. BF_MONO goes before
  // BF_FLAT, both go before BF_SOFT, and the raised bit wins over the sunken one.
  auto outer = [&]() -> std::optional<TPair> {
    if (!(edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))) return std::nullopt;
    if (flags & BF_MONO) return TPair{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    if (flags & BF_FLAT) return TPair{COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    const bool soft = (flags & BF_SOFT) != 0;
    if (edge & BDR_RAISEDOUTER) return TPair{soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return TPair{soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
  }();
  auto inner = [&]() -> std::optional<TPair> {
    if (!(edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))) return std::nullopt;
    if (flags & BF_MONO) return TPair{COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT) return TPair{COLOR_BTNFACE, COLOR_BTNFACE};
    const bool soft = (flags & BF_SOFT) != 0;
    if (edge & BDR_RAISEDINNER) return TPair{soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    return TPair{soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  }();
  TRect r = rect;
  // Outer first: each ring drawn shrinks r, so the inner ring lands directly inside it.
  for (const auto& pair : {outer, inner}) {
    if (!pair || IsRectEmpty(r)) continue;
    COLORREF tl = GetSysColor(pair->TopLeft), br = GetSysColor(pair->BottomRight);
    // Left and top stop one pixel short, which leaves the bottom-left and top-right corners to the
    // bottom-right colour.
    if (flags & BF_LEFT) dc->FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, tl);
    if (flags & BF_TOP) dc->FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, tl);
    if (flags & BF_RIGHT) dc->FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, br);
    if (flags & BF_BOTTOM) dc->FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, br);
    // Only the sides drawn move inward. EDGE_RAISED with BF_RECT turns (0, 0, 10, 10) into (2, 2,
    // 8, 8) after both rings.
    if (flags & BF_LEFT) ++r.Left;
    if (flags & BF_TOP) ++r.Top;
    if (flags & BF_RIGHT) --r.Right;
    if (flags & BF_BOTTOM) --r.Bottom;
  }
  if (flags & BF_MIDDLE) dc->FillRect(r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (flags & BF_ADJUST) rect = r;
  return true;
}

bool DrawFrameControl(HDC dc, TRect& rect, uint32_t type, uint32_t state) {
  if (type != DFC_BUTTON || (state & 0xFF) != DFCS_BUTTONPUSH) return false;
  const uint32_t edge = (state & (DFCS_PUSHED | DFCS_CHECKED | DFCS_FLAT)) ? EDGE_SUNKEN : EDGE_RAISED;
  TRect r = rect;
  if (state & DFCS_MONO) {
    // BF_MIDDLE together with BF_MONO would fill with the window colour, so the edge only shrinks
    // r and the face colour is filled separately.
    DrawEdge(dc, r, edge, BF_MONO | BF_RECT | BF_ADJUST);
    dc->FillRect(r, GetSysColor(COLOR_BTNFACE));
  } else {
    // DFCS_FLAT and BF_FLAT have the same value, so the state bit can be passed on as the edge
    // flag.
    DrawEdge(dc, r, edge, (state & DFCS_FLAT) | BF_MIDDLE | BF_RECT | BF_SOFT);
  }
  // The 2 matches the two one-pixel rings; DrawEdge worked on the copy r, so rect has not been
  // shrunk yet.
  if (state & DFCS_ADJUSTRECT) InflateRect(rect, -2, -2);
  return true;
}

}  // namespace platform
