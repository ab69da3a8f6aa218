// The 32-bit image control: placement by scale mode and painting through the resampler.
#include "ui/vcl/Image32.h"

#include <algorithm>

#include "ui/vcl/Streaming.h"

namespace platform {

// Shows a 32-bit bitmap inside a control and keeps the two in step. Changes of the scale mode, the
// scale or the bitmap itself all lead to BitmapChanged, which may resize the control, then
// invalidates it and raises OnChange. Paint fills the client area and draws the bitmap into the
// rectangle that GetBitmapRect works out afresh, so no placement has to be kept up to date.
TCustomImage32::TCustomImage32(TComponent* owner) : TCustomControl(owner), FBitmap(std::make_unique<TBitmap32>()) {
  ControlStyle |= csOpaque;
  FBitmap->OnChange = [this](TObject*) { BitmapChanged(); };
  SetBounds(FLeft, FTop, 192, 192);
}

// The handler captures this, and the bitmap is destroyed only after this body, so it is detached
// first.
TCustomImage32::~TCustomImage32() { FBitmap->OnChange = nullptr; }

void TCustomImage32::SetScaleMode(TScaleMode value) {
  if (value == FScaleMode) return;
  FScaleMode = value;
  BitmapChanged();
}

void TCustomImage32::SetScale(double value) {
  // Zero and negative scales become 0.001. Raising the value before the comparison means that
  // repeating a too small scale raises no second change.
  value = std::max(value, 0.001);
  if (value == FScale) return;
  FScale = value;
  BitmapChanged();
}

void TCustomImage32::BitmapChanged() {
  if (FScaleMode == smResize && !FBitmap->Empty()) {
    const TRect c = ClientRect();
    // What the window has beyond its client area. With a window 200 wide, a client area of 196 and
    // a bitmap 100 wide, the new width is 104, which leaves exactly 100 for the bitmap.
    const int dw = Width() - c.Width(), dh = Height() - c.Height();
    SetBounds(FLeft, FTop, FBitmap->Width() + dw, FBitmap->Height() + dh);
  }
  Invalidate();
  if (OnChange) OnChange(this);
}

TRect TCustomImage32::GetBitmapRect() const {
  const int bw = FBitmap->Width(), bh = FBitmap->Height();
  // An empty bitmap gives an empty rectangle, which also keeps the divisions below from dividing
  // by zero.
  if (bw == 0 || bh == 0) return {};
  const TRect c = ClientRect();
  const int cw = c.Width(), ch = c.Height();
  auto fitted = [&] {
    // The smaller ratio fits both sides: a 400x200 bitmap in a 100x100 area gives min(0.25, 0.5) =
    // 0.25, so 100x50.
    const double s = std::min(static_cast<double>(cw) / bw, static_cast<double>(ch) / bh);
    return TRect{0, 0, static_cast<int>(bw * s), static_cast<int>(bh * s)};
  };
  switch (FScaleMode) {
    case smStretch:
      return {0, 0, cw, ch};
    case smScale:
      return {0, 0, static_cast<int>(bw * FScale), static_cast<int>(bh * FScale)};
    case smOptimal:
      return (bw > cw || bh > ch) ? fitted() : TRect{0, 0, bw, bh};
    case smOptimalScaled:
      return fitted();
    case smNormal:
    case smResize:
      break;
  }
  return {0, 0, bw, bh};
}

void TCustomImage32::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(FColor);
  canvas.FillRect(ClientRect());
  FBitmap->DrawTo(canvas, GetBitmapRect());
}

void TCustomImage32::DefineProperties(TPropertyList& list) {
  TCustomControl::DefineProperties(list);
  list.AddEnum(
      "ScaleMode", {"smNormal", "smStretch", "smScale", "smResize", "smOptimal", "smOptimalScaled"},
      [this] { return static_cast<int>(FScaleMode); }, [this](int v) { SetScaleMode(static_cast<TScaleMode>(v)); },
      smNormal);
  list.AddDouble(
      "Scale", [this] { return FScale; }, [this](double v) { SetScale(v); }, 1.0);
  list.AddEnum(
      "RepaintMode", {"rmFull", "rmDirect", "rmOptimizer"}, [this] { return static_cast<int>(FRepaintMode); },
      [this](int v) { SetRepaintMode(static_cast<TRepaintMode>(v)); }, rmFull);
}

}  // namespace platform
