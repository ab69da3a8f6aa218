// Pen and brush setters and the checker pattern.
#include "ui/drawing/PenBrush.h"

#include <algorithm>

namespace platform {

// Pen and brush properties are changed through setters that compare, store and then raise
// OnChange, so repeating a value stays silent. Assign and SetBitmap skip the comparison: they
// update everything first and then notify once. A brush keeps its pattern as 64 pixels of its own,
// so it does not depend on the bitmap afterwards.
void TPen::Changed() {
  if (OnChange) OnChange(this);
}
void TPen::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}
void TPen::SetStyle(TPenStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}
void TPen::SetWidth(int value) {
  // Clamped before the comparison, so setting -3 on a pen of width 0 changes nothing and raises no
  // event.
  value = std::max(value, 0);
  if (value == FWidth) return;
  FWidth = value;
  Changed();
}
void TPen::SetMode(TPenMode value) {
  if (value == FMode) return;
  FMode = value;
  Changed();
}
void TPen::Assign(const TPersistent* source) {
  if (auto p = dynamic_cast<const TPen*>(source)) {
    FColor = p->FColor;
    FStyle = p->FStyle;
    FWidth = p->FWidth;
    FMode = p->FMode;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TBrush::Changed() {
  if (OnChange) OnChange(this);
}
void TBrush::SetColor(TColor value) {
  // A clear brush goes on even with an equal colour, because it still has to turn solid.
  if (value == FColor && FStyle != bsClear) return;
  FColor = value;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}
void TBrush::SetBitmap(const TBitmap* pattern) {
  FPattern.clear();
  if (pattern && !pattern->Empty()) {
    // Smaller bitmaps repeat to fill the 8x8 cell: with a width of 4, column 5 reads column 1.
    // Alpha is forced to opaque.
    FPattern.resize(64);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        FPattern[static_cast<size_t>(y) * 8 + x] =
            pattern->RawPixel(x % pattern->Width(), y % pattern->Height()) | 0xFF000000u;
  }
  Changed();
}
void TBrush::Assign(const TPersistent* source) {
  if (auto b = dynamic_cast<const TBrush*>(source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    FPattern = b->FPattern;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

std::unique_ptr<TBitmap> AllocPatternBitmap(TColor bk, TColor fg) {
  auto bmp = std::make_unique<TBitmap>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bmp->SetPixel(x, y, ColorToRGB((x + y) % 2 == 0 ? fg : bk));
  return bmp;
}

}  // namespace platform
