// The 32-bit bitmap: pixels, copies to and from pictures, scaled drawing.
#include "ui/drawing/Bitmap32.h"

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/Resamplers.h"

namespace platform {

// Keeps pixels with alpha in a row-by-row vector and moves them between pictures, platform bitmaps
// and canvases. Assign brings any picture into this form by way of a TBitmap, and AssignTo goes
// the other way. DrawTo first builds a copy in the target size, through the resampler if one is
// set, and then blends it onto the canvas pixel by pixel. Single-pixel writes raise no
// notification, so a caller who wants one calls Changed afterwards.
TColor32 Color32(TColor color) { return ColorToPixel(ColorToRGB(color)); }
// Alpha is dropped, so a half-transparent pixel comes back from Color32 opaque.
TColor WinColor(TColor32 color) { return PixelToColor(color); }

TBitmap32::TBitmap32() = default;
TBitmap32::TBitmap32(int width, int height) { SetSize(width, height); }
TBitmap32::~TBitmap32() = default;

void TBitmap32::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  std::vector<TColor32> bits(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < std::min(height, FHeight); ++y)
    for (int x = 0; x < std::min(width, FWidth); ++x)
      bits[static_cast<size_t>(y) * width + x] = FBits[static_cast<size_t>(y) * FWidth + x];
  FWidth = width;
  FHeight = height;
  FBits = std::move(bits);
  Changed();
}

TColor32 TBitmap32::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  return FBits[static_cast<size_t>(y) * FWidth + x];
}

void TBitmap32::SetPixel(int x, int y, TColor32 color) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  FBits[static_cast<size_t>(y) * FWidth + x] = color;
}

void TBitmap32::Clear(TColor32 color) {
  std::fill(FBits.begin(), FBits.end(), color);
  Changed();
}

void TBitmap32::SetResampler(std::unique_ptr<TCustomResampler> resampler) {
  // When the caller passes the pointer already held, two owners exist for one object; releasing
  // the parameter keeps it from deleting the resampler still in use.
  if (resampler.get() == FResampler.get()) {
    (void)resampler.release();  // already ours
    return;
  }
  FResampler = std::move(resampler);
  Changed();
}

void TBitmap32::Assign(const TPersistent* source) {
  if (!source) {
    FWidth = FHeight = 0;
    FBits.clear();
    Changed();
    return;
  }
  // Size and pixels are copied, but this bitmap keeps its own resampler.
  if (auto* b32 = dynamic_cast<const TBitmap32*>(source)) {
    if (b32 == this) return;
    FWidth = b32->FWidth;
    FHeight = b32->FHeight;
    FBits = b32->FBits;
    Changed();
    return;
  }
  const TBitmap* bitmap = dynamic_cast<const TBitmap*>(source);
  // Declared out here because bitmap may point to it until the pixels have been copied below.
  TBitmap converted;
  if (!bitmap) {
    if (!dynamic_cast<const TGraphic*>(source)) TPersistent::Assign(source);  // refused
    converted.Assign(source);                                                 // pictures give themselves to a bitmap
    bitmap = &converted;
  }
  // Only pf32bit carries meaningful alpha. For other formats the byte is set to opaque, since a
  // zero there would make the pixel vanish when blended.
  const bool alpha = bitmap->PixelFormat() == pf32bit;
  FWidth = bitmap->Width();
  FHeight = bitmap->Height();
  FBits = bitmap->Bits();
  if (!alpha)
    for (TColor32& px : FBits) px |= 0xFF000000u;
  Changed();
}

void TBitmap32::AssignTo(TPersistent* dest) const {
  if (auto* b = dynamic_cast<TBitmap*>(dest)) {
    // Setting the format first also clears any palette. The raw writes below then bypass Quantize
    // and keep alpha unchanged.
    b->SetPixelFormat(pf32bit);
    b->SetSize(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x) b->SetRawPixel(x, y, FBits[static_cast<size_t>(y) * FWidth + x]);
    b->Changed();
    return;
  }
  TPersistent::AssignTo(dest);
}

void TBitmap32::DrawTo(TCanvas& canvas, const TRect& dest) const {
  HDC dc = canvas.Handle();
  if (!dc || Empty() || IsRectEmpty(dest)) return;
  const int w = dest.Width(), h = dest.Height();
  std::vector<TColor32> scaled;
  // At the original size the pixels are taken as they are and the resampler is not asked.
  if (w == FWidth && h == FHeight)
    scaled = FBits;
  else if (FResampler)
    scaled = FResampler->Resample(*this, w, h);
  else
    scaled = TNearestResampler().Resample(*this, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      dc->BlendDevicePixel(dest.Left + x + dc->Offset.X, dest.Top + y + dc->Offset.Y,
                           scaled[static_cast<size_t>(y) * w + x]);
  // Blending goes straight to the context, past the canvas methods, so the canvas has to be told
  // by hand; for a bitmap's canvas this ends in TBitmap::CanvasChanged.
  if (canvas.OnChange) canvas.OnChange(&canvas);
}

void TBitmap32::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace platform
