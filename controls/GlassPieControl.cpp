// TGlassPie: construction, the glossy picture, the properties and what makes the chart redraw.
#include "controls/GlassPieControl.h"

#include <algorithm>

#include "controls/GlassPiePicture.h"
#include "ui/drawing/Resamplers.h"
#include "ui/vcl/Streaming.h"

namespace controls {

using namespace platform;

// Keeps a pie chart as an off-screen drawing that is rebuilt whole whenever the look changes. The
// colour and transparency setters and the showing and colour notifications all end in
// UpdateBitmap, which draws the disc, blends the glossy picture in and copies the result to the
// displayed bitmap. Slice changes arrive through the collection's callback and redraw at once only
// while designing.
TGlassPie::TGlassPie(TComponent* owner) : TCustomImage32(owner) {
  FFanShaped = std::make_unique<TFanShapedCollection>(this);
  FFanShaped->FOnUpdate = [this](TObject* sender) { DoUpdate(sender); };
  FDarkBaseColor = HalfColor(FBaseColor);
  FPieBitmap = std::make_unique<TBitmap>(kPieWidth, kPieHeight);
  FPieBitmap->SetPixelFormat(pf24bit);
  FBackground = LoadGlassPiePicture();
  SetBounds(Left(), Top(), 200, 180);
  SetScaleMode(smStretch);
  auto* resampler = new TKernelResampler(&Bitmap());
  resampler->SetKernelMode(kmTableNearest);
  resampler->SetTableSize(16);
  resampler->SetKernel(std::make_unique<TSplineKernel>());
}

TGlassPie::~TGlassPie() {
  FBackground.reset();
  FPieBitmap.reset();
  FFanShaped.reset();
}

void TGlassPie::SetFanShaped(const TFanShapedCollection& value) { FFanShaped->Assign(&value); }

void TGlassPie::SetBaseColor(TColor value) {
  if (value == FBaseColor) return;
  FBaseColor = value;
  // The side colour must be renewed before the redraw, since DrawChart fills the underside with
  // it.
  FDarkBaseColor = HalfColor(value);
  UpdateBitmap();
}

void TGlassPie::SetTransparency(TTransparency value) {
  // Limiting comes before the comparison, so passing 150 while the value is 100 causes no redraw.
  value = std::min<TTransparency>(value, 100);
  if (value == FTransparency) return;
  FTransparency = value;
  UpdateBitmap();
}

void TGlassPie::DoUpdate(TObject*) {
  if (InState(csDesigning)) UpdateBitmap();
}

void TGlassPie::CMColorChanged(TMessage& m) {
  TCustomImage32::CMColorChanged(m);
  UpdateBitmap();
}

void TGlassPie::CMShowingChanged(TMessage& m) {
  UpdateBitmap();
  TCustomImage32::CMShowingChanged(m);
}

// The order matters: BlendGlass changes the drawing in place and takes its top left pixel as the
// background colour, so without a fresh DrawChart the gloss would be laid over itself again.
void TGlassPie::UpdateBitmap() {
  DrawChart();
  BlendGlass();
  Bitmap().Assign(FPieBitmap.get());
}

void TGlassPie::DefineProperties(TPropertyList& list) {
  TCustomImage32::DefineProperties(list);
  list.SetDefault("ScaleMode", "smStretch");
  list.AddColor(
      "BaseColor", [this] { return FBaseColor; }, [this](TColor v) { SetBaseColor(v); }, clAqua);
  // The clamp runs on the 64-bit value before narrowing; a streamed 300 would otherwise wrap to 44
  // instead of becoming 100.
  list.AddInt(
      "Transparency", [this] { return FTransparency; },
      [this](int64_t v) { SetTransparency(static_cast<TTransparency>(std::clamp<int64_t>(v, 0, 100))); }, 25);
}

}  // namespace controls
