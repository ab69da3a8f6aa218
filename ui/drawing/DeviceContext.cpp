// Clipped pixel access for a device context, and its saved states.
#include "ui/drawing/DeviceContext.h"

#include <algorithm>

#include "ui/drawing/Bitmap.h"

namespace platform {

// Turns logical drawing calls into clipped pixel writes on the target bitmap. Logical coordinates
// first gain Offset; writes then pass Visible, which tests the target's bounds, BaseClip and Clip
// in device pixels, and the bitmap quantizes what is left. Save and Restore keep a stack of
// drawing state, and a successful Restore raises Generation so that users of the context can tell
// their selections were replaced.
bool TRegion::Contains(int x, int y) const {
  if (!PtInRect(Bounds, {x, y})) return false;
  if (Mask.empty()) return true;
  return Mask[static_cast<size_t>(y - Bounds.Top) * Bounds.Width() + (x - Bounds.Left)] != 0;
}

TRegion TRegion::Intersect(const TRegion& a, const TRegion& b) {
  TRegion r;
  r.Bounds = IntersectRect(a.Bounds, b.Bounds);
  // An empty mask means the whole rectangle, so two plain rectangles need none. For empty bounds
  // the mask is pointless, as Contains already fails on the bounds.
  if (IsRectEmpty(r.Bounds) || (a.Mask.empty() && b.Mask.empty())) return r;
  r.Mask.resize(static_cast<size_t>(r.Bounds.Width()) * r.Bounds.Height());
  size_t i = 0;
  for (int y = r.Bounds.Top; y < r.Bounds.Bottom; ++y)
    for (int x = r.Bounds.Left; x < r.Bounds.Right; ++x) r.Mask[i++] = a.Contains(x, y) && b.Contains(x, y);
  return r;
}

uint32_t TBrushData::PixelAt(int deviceX, int deviceY) const {
  // The double modulo keeps indices in 0..7 left of or above the origin: -3 % 8 is -3, plus 8
  // gives 5.
  if (Pattern.size() == 64) return Pattern[static_cast<size_t>(((deviceY % 8) + 8) % 8) * 8 + ((deviceX % 8) + 8) % 8];
  return ColorToPixel(static_cast<TColor>(Color));
}

TDeviceContext::TDeviceContext(TBitmap* target, TPoint offset, std::optional<TRegion> clip)
    : Offset(offset), BaseClip(std::move(clip)), FTarget(target) {}

int TDeviceContext::Save() {
  // BaseClip, PenPos and the target are not part of the state, so they survive a Restore
  // unchanged.
  FSaved.push_back({Offset, Clip, TextColor, BkColor, BkMode, Brush, Font});
  return static_cast<int>(FSaved.size());
}

bool TDeviceContext::Restore(int index) {
  // Negative indices count back from the newest state: with three saved, -1 becomes 3 and -3
  // becomes 1.
  if (index < 0) index = static_cast<int>(FSaved.size()) + 1 + index;
  if (index < 1 || index > static_cast<int>(FSaved.size())) return false;
  const TState& s = FSaved[static_cast<size_t>(index - 1)];
  Offset = s.Offset;
  Clip = s.Clip;
  TextColor = s.TextColor;
  BkColor = s.BkColor;
  BkMode = s.BkMode;
  Brush = s.Brush;
  Font = s.Font;
  // Drops the restored state and those saved after it. This must follow the copies, because s
  // refers into FSaved.
  FSaved.resize(static_cast<size_t>(index - 1));
  ++Generation;
  return true;
}

bool TDeviceContext::Visible(int dx, int dy) const {
  if (!FTarget || dx < 0 || dy < 0 || dx >= FTarget->Width() || dy >= FTarget->Height()) return false;
  if (BaseClip && !BaseClip->Contains(dx, dy)) return false;
  if (Clip && !Clip->Contains(dx, dy)) return false;
  return true;
}

void TDeviceContext::SetDevicePixel(int dx, int dy, uint32_t px) {
  if (!Visible(dx, dy)) return;
  FTarget->SetRawPixel(dx, dy, FTarget->Quantize(px));
}

void TDeviceContext::BlendDevicePixel(int dx, int dy, uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 0 || !Visible(dx, dy)) return;
  uint32_t out = argb;
  if (a < 255) {
    const uint32_t dst = FTarget->RawPixel(dx, dy);
    auto mix = [&](int shift) {
      const uint32_t s = (argb >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
      // Adding 127 rounds to nearest: s = 100 over d = 0 at a = 254 gives 25527 / 255 = 100, where
      // plain division would give 99.
      return ((s * a + d * (255 - a) + 127) / 255) << shift;
    };
    out = mix(16) | mix(8) | mix(0);
  }
  SetDevicePixel(dx, dy, out | 0xFF000000u);
}

void TDeviceContext::SetPixel(int x, int y, COLORREF color) {
  SetDevicePixel(x + Offset.X, y + Offset.Y, ColorToPixel(static_cast<TColor>(color)));
}

void TDeviceContext::XorPixel(int x, int y, uint32_t rgbMask) {
  int dx = x + Offset.X, dy = y + Offset.Y;
  if (!Visible(dx, dy)) return;
  // Masked to 24 bits so that the XOR leaves the pixel's top byte alone.
  uint32_t mask = ColorToPixel(static_cast<TColor>(rgbMask)) & 0xFFFFFFu;
  FTarget->SetRawPixel(dx, dy, FTarget->Quantize(FTarget->RawPixel(dx, dy) ^ mask));
}

COLORREF TDeviceContext::GetPixel(int x, int y) const {
  int dx = x + Offset.X, dy = y + Offset.Y;
  // Only the target's bounds matter here; pixels hidden by a clip can still be read.
  if (!FTarget || dx < 0 || dy < 0 || dx >= FTarget->Width() || dy >= FTarget->Height()) return CLR_NONE;
  return static_cast<COLORREF>(PixelToColor(FTarget->RawPixel(dx, dy)));
}

void TDeviceContext::FillRect(const TRect& rect, COLORREF color) {
  TBrushData b;
  b.Color = color;
  FillRectBrush(rect, b);
}

void TDeviceContext::FillRectBrush(const TRect& rect, const TBrushData& brush) {
  if (brush.Null || !FTarget) return;
  TRect r = rect;
  OffsetRect(r, Offset.X, Offset.Y);
  // Cutting to the target bounds the loops; the clips are still tested pixel by pixel.
  r = IntersectRect(r, {0, 0, FTarget->Width(), FTarget->Height()});
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) SetDevicePixel(x, y, brush.PixelAt(x, y));
}

TRect TDeviceContext::ClipBox() const {
  if (!FTarget) return {};
  TRect r{0, 0, FTarget->Width(), FTarget->Height()};
  if (BaseClip) r = IntersectRect(r, BaseClip->Bounds);
  if (Clip) r = IntersectRect(r, Clip->Bounds);
  // Back to logical coordinates. Masks count only by their bounds, so pixels inside the box may
  // still be clipped.
  OffsetRect(r, -Offset.X, -Offset.Y);
  return r;
}

}  // namespace platform
