// Font setters and the point/pixel conversion.
#include "ui/drawing/Font.h"

#include <cstdlib>

#include "platform/text/Text.h"
#include "ui/base/Properties.h"

namespace platform {

// Keeps a font's description and converts between points and pixels. Setters return early on an
// unchanged value, so OnChange fires only when something differs, and streamed properties are
// written through the same setters. MulDiv multiplies in 64 bits and rounds on absolute values
// before restoring the sign; a zero divisor gives -1.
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
// Height -11 gives -792 / 96, rounded to -8, so size 8; SetSize(8) leads back to -11. A positive
// cell height yields a negative size.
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
    // Both fields are compared and copied before one notification, so listeners never see a
    // half-assigned font.
    if (f->FSpec == FSpec && f->FColor == FColor) return;
    FSpec = f->FSpec;
    FColor = f->FColor;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TFont::DefineProperties(TPropertyList& list) {
  // Static because the lambdas stored in list read it after this function has returned. They also
  // capture this, so the font must outlive their use.
  static constexpr std::pair<TFontStyle, const char*> kStyles[] = {
      {fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}};
  list.AddColor(
      "Color", [this] { return FColor; }, [this](TColor v) { SetColor(v); }, clWindowText);
  list.AddInt(
      "Height", [this] { return FSpec.Height; }, [this](int64_t v) { SetHeight(static_cast<int>(v)); }, -11);
  list.AddString(
      "Name", [this] { return FSpec.Name; }, [this](const std::string& v) { SetName(v); },
      std::string("MS Sans Serif"));
  TPropInfo style;
  style.Name = "Style";
  style.Get = [this] {
    std::string out;
    for (const auto& [bit, name] : kStyles)
      if (FSpec.Style & bit) out += (out.empty() ? "" : ",") + std::string(name);
    return "[" + out + "]";
  };
  style.Set = [this](const std::string& v) {
    TFontStyles styles = 0;
    for (const auto& [bit, name] : kStyles)
      if (ContainsText(v, name)) styles |= bit;
    SetStyle(styles);
  };
  style.Default = "[]";
  list.Add(std::move(style));
}

}  // namespace platform
