// TCanvas: pen, brush and font over a device context, with the window system's drawing rules:
// lines leave out their end point, rectangles and ellipses exclude their right and bottom edges,
// Rectangle outlines in the pen and fills in the brush (with a clear pen the filled area is one pixel
// smaller to the right and bottom), FillRect fills in the brush only, FrameRect draws a one-pixel frame in
// the brush colour, DrawFocusRect inverts every other pixel of a one-pixel frame (so a second call
// removes it), FloodFill fills the 4-connected area around a point. A canvas is bound to its own bitmap
// or, through SetHandle, to the context of a paint.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drawing/DeviceContext.h"
#include "ui/drawing/Font.h"
#include "ui/drawing/Geometry.h"
#include "ui/drawing/PenBrush.h"

namespace platform {

class TGraphic;

enum TFillStyle : uint8_t { fsSurface, fsBorder };

// Raster operations of block transfers (BitBlt, CopyMode).
enum : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  SRCERASE = 0x00440328,
  NOTSRCCOPY = 0x00330008,
  NOTSRCERASE = 0x001100A6,
  MERGECOPY = 0x00C000CA,
  MERGEPAINT = 0x00BB0226,
  PATCOPY = 0x00F00021,
  PATPAINT = 0x00FB0A09,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
  // Brush where the source is white, destination where it is black.
  ROP_DSPDxax = 0x00E20746
};
using TCopyMode = uint32_t;
inline constexpr TCopyMode cmSrcCopy = SRCCOPY;

struct TSize {
  int cx = 0;
  int cy = 0;
};

class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  // The bound context, with the pen, brush and font changes since the last call selected into it;
  // nullptr when unbound. SetHandle binds the canvas to a context it does not own (nullptr unbinds).
  HDC Handle();
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return FDC != nullptr; }

  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }
  void SetFont(const TFont& font) { FFont.Assign(&font); }

  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint p) { FPenPos = p; }
  void MoveTo(int x, int y);
  // From the pen position to (x, y), without the end point; the pen position becomes (x, y).
  void LineTo(int x, int y);
  void Polyline(const std::vector<TPoint>& points);
  void Polygon(const std::vector<TPoint>& points);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  // The pixels EllipseCovers gives for the rectangle (one smaller to the right and bottom with a clear pen),
  // those at the area's edge in the pen, the others in the brush.
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void DrawFocusRect(const TRect& r);
  // fsBorder: fills outward from (x, y) up to pixels of the colour; fsSurface: fills the pixels of the
  // colour connected to (x, y). Colours compare as RGB.
  void FloodFill(int x, int y, TColor color, TFillStyle style);

  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);

  // Draws a picture at (x, y) at its own size, or stretched to rect.
  void Draw(int x, int y, const TGraphic& graphic);
  void StretchDraw(const TRect& rect, const TGraphic& graphic);
  // Copies (stretching) source's rectangle into dest with CopyMode.
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
  TCopyMode CopyMode = cmSrcCopy;

  // The logical rectangle drawing can reach.
  TRect ClipRect();

  // Text: the cell's top-left at (x, y); with a solid brush the cell is filled with the brush colour first.
  void TextOut(int x, int y, std::string_view text);
  // As TextOut, clipped to rect.
  void TextRect(const TRect& rect, int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  TSize TextExtent(std::string_view text);

  // Raised after each drawing operation (a bitmap's canvas raises the bitmap's change from it).
  TNotifyEvent OnChange;

  // A canvas that owns a context on a bitmap (the bitmap's own canvas).
  void BindBitmap(TBitmap* bitmap);

 protected:
  void Changed();

 private:
  void Sync();
  void PlotPen(int x, int y);
  bool PenVisible() const { return FPen.Style() != psClear; }
  void LinePixels(int x0, int y0, int x1, int y1);

  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
  HDC FDC = nullptr;
  std::unique_ptr<TDeviceContext> FOwnDC;
  bool FPenDirty = true, FBrushDirty = true, FFontDirty = true;
  int FDashPhase = 0;
  int FGeneration = -1;
};

// One-pixel frames just inside rect, width times: top and left edges in top, bottom and right edges (with
// the top-right and bottom-left corner pixels) in bottom; rect shrinks by one pixel on every side per frame.
// Leaves the pen one pixel wide in the bottom colour.
void Frame3D(TCanvas& canvas, TRect& rect, TColor top, TColor bottom, int width);

// Whether the ellipse inscribed in r covers the pixel at (x, y): the pixel's centre lies on or inside it.
bool EllipseCovers(const TRect& r, int x, int y);

}  // namespace platform
