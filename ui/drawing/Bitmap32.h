// TBitmap32: a 32-bit bitmap (0xAARRGGBB pixels) as the stretching image control shows it. It copies to
// and from the platform's pictures, draws itself into a rectangle of a canvas through its resampler
// (nearest pixel when it has none), and reports changes through OnChange.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/base/Colors.h"
#include "ui/base/Persistent.h"
#include "ui/drawing/Geometry.h"

namespace platform {

class TCanvas;
class TCustomResampler;

using TColor32 = uint32_t;
// A colour value (system colours resolved) as an opaque 32-bit pixel, and back.
TColor32 Color32(TColor color);
TColor WinColor(TColor32 color);

class TBitmap32 : public TPersistent {
 public:
  TBitmap32();
  TBitmap32(int width, int height);
  ~TBitmap32() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // New pixels are 0 (transparent black).
  void SetSize(int width, int height);

  // 0 outside the bitmap; writes outside do nothing.
  TColor32 Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor32 color);
  const std::vector<TColor32>& Bits() const { return FBits; }
  TColor32* ScanLine(int y) { return y >= 0 && y < FHeight ? &FBits[static_cast<size_t>(y) * FWidth] : nullptr; }
  void Clear(TColor32 color);

  // The resampler belongs to the bitmap; a resampler constructed for this bitmap installs itself here.
  TCustomResampler* Resampler() const { return FResampler.get(); }
  void SetResampler(std::unique_ptr<TCustomResampler> resampler);

  // From another 32-bit bitmap, a platform bitmap or any picture (PNG keeps its alpha; the others are
  // opaque); nullptr empties it.
  void Assign(const TPersistent* source) override;
  // Draws into dest of the canvas, scaled by the resampler, blending by alpha over what is there.
  void DrawTo(TCanvas& canvas, const TRect& dest) const;

  void Changed();
  TNotifyEvent OnChange;

 protected:
  // Into a platform bitmap: 32-bit pixels with alpha kept.
  void AssignTo(TPersistent* dest) const override;

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<TColor32> FBits;
  std::unique_ptr<TCustomResampler> FResampler;
};

}  // namespace platform
