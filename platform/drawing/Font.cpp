// Font setters and the point/pixel conversion.
#include "platform/drawing/Font.h"

#include <cstdlib>

namespace platform {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long n = static_cast<long long>(a) * b;
  long long q = (std::llabs(n) + std::llabs(c) / 2) / std::llabs(c);
  return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

void TFont::Changed() {
  if (OnChange) OnChange(this);
}
void TFont::SetName(const std::string& value) {
  if (value == FSpec.Name || value.empty()) return;
  FSpec.Name = value;
  Changed();
}
int TFont::Size() const { return -MulDiv(FSpec.Height, 72, ScreenPixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72)); }
void TFont::SetHeight(int pixels) {
  if (pixels == FSpec.Height) return;
  FSpec.Height = pixels;
  Changed();
}
void TFont::SetStyle(TFontStyles value) {
  if (value == FSpec.Style) return;
  FSpec.Style = value;
  Changed();
}
void TFont::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}
void TFont::Assign(const TPersistent* source) {
  if (auto f = dynamic_cast<const TFont*>(source)) {
    if (f->FSpec == FSpec && f->FColor == FColor) return;
    FSpec = f->FSpec;
    FColor = f->FColor;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace platform
