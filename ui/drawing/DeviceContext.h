// TDeviceContext: where drawing lands. A context targets a bitmap (a bitmap's own canvas, or the surface
// of a top-level window), maps logical to device coordinates by an offset, clips to a region, and carries
// the state that drawing calls read: text and background colours, background mode, the selected brush
// and font, and a stack of saved states. HDC is a pointer to one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/base/Colors.h"
#include "ui/drawing/Geometry.h"

namespace platform {

class TBitmap;

// A set of device pixels: a rectangle, optionally narrowed by a per-pixel mask over that rectangle.
struct TRegion {
  TRect Bounds;
  std::vector<uint8_t> Mask;  // empty: every pixel of Bounds; else one byte per pixel, row by row
  bool Contains(int x, int y) const;
  static TRegion Intersect(const TRegion& a, const TRegion& b);
};
using HRGN = TRegion*;

// A brush as a context holds it: solid colour, nothing (clear), or an 8x8 pattern aligned to device
// coordinates.
struct TBrushData {
  COLORREF Color = 0xFFFFFF;
  bool Null = false;
  std::vector<uint32_t> Pattern;  // 64 pixel words when set
  uint32_t PixelAt(int deviceX, int deviceY) const;
};
using HBRUSH = TBrushData*;

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

// What text drawing needs of a font: its name, its height in pixels (negative: the character height, the
// size of the em; positive: the whole cell) and its style bits.
struct TFontSpec {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontStyles Style = 0;
  friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

enum : int { TRANSPARENT = 1, OPAQUE = 2 };

class TDeviceContext {
 public:
  explicit TDeviceContext(TBitmap* target, TPoint offset = {}, std::optional<TRegion> clip = std::nullopt);

  TBitmap* Target() const { return FTarget; }
  void SetTarget(TBitmap* target) { FTarget = target; }

  // Device position of logical (0, 0).
  TPoint Offset;
  // The clip of the context itself (window area) and the clip set by drawing code, in device pixels.
  std::optional<TRegion> BaseClip;
  std::optional<TRegion> Clip;
  COLORREF TextColor = 0x000000;
  COLORREF BkColor = 0xFFFFFF;
  int BkMode = OPAQUE;
  TBrushData Brush;
  TFontSpec Font;
  TPoint PenPos;  // for the context-level MoveToEx / LineTo
  // Counts restores, so that a canvas knows its tools must be selected again.
  int Generation = 0;

  // Saved states are numbered from 1; RestoreDC(-1) restores the last one.
  int Save();
  bool Restore(int index);

  // Logical coordinates. SetPixel and FillRect reduce colours to the target's format and respect clipping.
  bool Visible(int deviceX, int deviceY) const;
  void SetPixel(int x, int y, COLORREF color);
  void SetDevicePixel(int dx, int dy, uint32_t px);
  // Lays a 0xAARRGGBB pixel over the device pixel by its alpha (rounded to nearest); alpha 0 leaves it.
  void BlendDevicePixel(int dx, int dy, uint32_t argb);
  void XorPixel(int x, int y, uint32_t rgbMask);
  // CLR_NONE outside the target.
  COLORREF GetPixel(int x, int y) const;
  void FillRect(const TRect& rect, COLORREF color);
  void FillRectBrush(const TRect& rect, const TBrushData& brush);
  // The logical rectangle that drawing can reach (target, window area and clip).
  TRect ClipBox() const;

 private:
  struct TState {
    TPoint Offset;
    std::optional<TRegion> Clip;
    COLORREF TextColor, BkColor;
    int BkMode;
    TBrushData Brush;
    TFontSpec Font;
  };
  TBitmap* FTarget;
  std::vector<TState> FSaved;
};
using HDC = TDeviceContext*;

}  // namespace platform
