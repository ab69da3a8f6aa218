// TImageList: images of one fixed size, each with its own mask (masked pixels are transparent), and
// ImageList_DrawEx to draw one transparent (through the mask) or opaque on a background colour.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/base/Persistent.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"

namespace platform {

class TImageList;
using HIMAGELIST = TImageList*;

enum : uint32_t { ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1, ILD_MASK = 0x10, ILD_IMAGE = 0x20 };

class TImageList : public TPersistent {
 public:
  TImageList(int width, int height);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return static_cast<int>(FImages.size()); }
  HIMAGELIST Handle() { return this; }
  // Colour of masked pixels in ILD_NORMAL drawing when the caller passes CLR_DEFAULT; clNone: none.
  TColor BkColor = clNone;

  // Appends the image (a bitmap wider than the list adds one image per cell), masked where the mask
  // bitmap is white; without an image, one black, unmasked image. Returns the index of the first added.
  int Add(const TBitmap* image, const TBitmap* mask);
  // Appends the image masked where it has the colour (clDefault: the image's TransparentColor).
  int AddMasked(const TBitmap& image, TColor maskColor);
  // Replaces image index by the image masked with the colour (clDefault: the image's TransparentColor).
  // Masked pixels are stored black, as the window system's image lists keep them; pixels outside a
  // smaller image are masked. Raises EListError for an index outside the list.
  void ReplaceMasked(int index, const TBitmap& image, TColor maskColor);
  void Delete(int index);
  void Clear() { FImages.clear(); }

  // Enabled: as ImageList_DrawEx with ILD_NORMAL and CLR_DEFAULT. Disabled: the image's dark opaque
  // pixels as an etched silhouette (highlight colour one pixel down and right, shadow colour on top).
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true);

  // The image's colour and mask (true where transparent), for tests and snapshots.
  TColor ImagePixel(int index, int x, int y) const;
  bool Masked(int index, int x, int y) const;

 private:
  friend bool ImageList_DrawEx(HIMAGELIST, int, HDC, int, int, int, int, COLORREF, COLORREF, uint32_t);
  struct TImage {
    std::vector<uint32_t> Pixels;
    std::vector<uint8_t> Mask;
  };
  TImage FromBitmap(const TBitmap& image, int cellX, TColor maskColor, bool useColor, const TBitmap* mask) const;
  const TImage& At(int index) const;
  int FWidth;
  int FHeight;
  std::vector<TImage> FImages;
};

// Draws image index at (x, y), dx x dy of it (0 for the whole). ILD_TRANSPARENT: masked pixels leave the
// destination alone. ILD_NORMAL: masked pixels take bk (CLR_DEFAULT: the list's BkColor; CLR_NONE or
// clNone: left alone, so transparent). ILD_MASK draws the mask (black where opaque, white where masked);
// ILD_IMAGE draws the image without its mask. fg is taken for the window system's blending flags, which
// the drawings here do not use.
bool ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg,
                      uint32_t flags);

}  // namespace platform
