// TGlassPie: a pie chart drawn as a slanted disc with a side band on its lower half, given a glassy look
// by blending a glossy picture over it, and shown stretched by the 32-bit image control.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/GlassPieItems.h"
#include "ui/drawing/Bitmap.h"
#include "ui/vcl/Image32.h"

namespace controls {

// Weight of the glossy picture in the blend, in percent.
using TTransparency = uint8_t;

class TGlassPie : public platform::TCustomImage32 {
 public:
  // The size the chart is drawn at, and the glossy picture's.
  static constexpr int kPieWidth = 402, kPieHeight = 362;

  explicit TGlassPie(platform::TComponent* owner);
  ~TGlassPie() override;

  // Redraws the chart into the pie bitmap and shows it.
  virtual void UpdateBitmap();

  TFanShapedCollection& FanShaped() { return *FFanShaped; }
  // Replaces the slices by copies of the given ones.
  void SetFanShaped(const TFanShapedCollection& value);
  platform::TColor BaseColor() const { return FBaseColor; }
  void SetBaseColor(platform::TColor value);
  TTransparency Transparency() const { return FTransparency; }
  // Values above 100 count as 100.
  void SetTransparency(TTransparency value);

  // The drawing before it is shown, and the glossy picture.
  const platform::TBitmap& PieBitmap() const { return *FPieBitmap; }
  const platform::TBitmap& Background() const { return *FBackground; }
  platform::TColor DarkBaseColor() const { return FDarkBaseColor; }

  void DefineProperties(platform::TPropertyList& list) override;
  void CMColorChanged(platform::TMessage& m) override;
  void CMShowingChanged(platform::TMessage& m) override;

 protected:
  void DoUpdate(platform::TObject* sender);

 private:
  void DrawChart();
  void BlendGlass();

  std::unique_ptr<platform::TBitmap> FBackground;
  platform::TColor FDarkBaseColor = 0x7F7F00;
  std::unique_ptr<platform::TBitmap> FPieBitmap;
  std::unique_ptr<TFanShapedCollection> FFanShaped;
  platform::TColor FBaseColor = platform::clAqua;
  TTransparency FTransparency = 25;
};

}  // namespace controls
