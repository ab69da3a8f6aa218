// TCustomImage32: a windowed control that shows a 32-bit bitmap on its background colour, at its own
// size or scaled to the control (ScaleMode), through the bitmap's resampler. A change of the bitmap
// repaints the control and raises OnChange.
#pragma once

#include <memory>

#include "ui/drawing/Bitmap32.h"
#include "ui/vcl/Controls.h"

namespace platform {

// smNormal: own size at the top-left; smStretch: the whole client area; smScale: Scale times the size;
// smResize: the control takes the bitmap's size; smOptimal: shrunk to fit (aspect kept) when larger than
// the client area, else own size; smOptimalScaled: fitted to the client area with the aspect kept.
enum TScaleMode : uint8_t { smNormal, smStretch, smScale, smResize, smOptimal, smOptimalScaled };
enum TRepaintMode : uint8_t { rmFull, rmDirect, rmOptimizer };

class TCustomImage32 : public TCustomControl {
 public:
  explicit TCustomImage32(TComponent* owner);
  ~TCustomImage32() override;

  TBitmap32& Bitmap() { return *FBitmap; }
  void SetBitmap(const TPersistent* source) { FBitmap->Assign(source); }
  TScaleMode ScaleMode() const { return FScaleMode; }
  void SetScaleMode(TScaleMode value);
  double Scale() const { return FScale; }
  void SetScale(double value);
  TRepaintMode RepaintMode() const { return FRepaintMode; }
  void SetRepaintMode(TRepaintMode value) { FRepaintMode = value; }

  // Where the bitmap lands in the client area.
  TRect GetBitmapRect() const;

  TNotifyEvent OnChange;
  void DefineProperties(TPropertyList& list) override;

 protected:
  void Paint() override;
  virtual void BitmapChanged();

 private:
  std::unique_ptr<TBitmap32> FBitmap;
  TScaleMode FScaleMode = smNormal;
  double FScale = 1.0;
  TRepaintMode FRepaintMode = rmFull;
};

class TImage32 : public TCustomImage32 {
 public:
  using TCustomImage32::TCustomImage32;
};

}  // namespace platform
