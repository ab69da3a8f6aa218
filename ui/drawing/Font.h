// TFont: name, size in points at 96 dots per inch (or height in pixels), style and colour of text.
#pragma once

#include <string>

#include "ui/base/Colors.h"
#include "ui/drawing/DeviceContext.h"
#include "ui/drawing/Graphic.h"

namespace platform {

inline constexpr int ScreenPixelsPerInch = 96;

class TFont : public TPersistent {
 public:
  const std::string& Name() const { return FSpec.Name; }
  void SetName(const std::string& value);
  // Points: Size = -Height * 72 / 96, Height = -Size * 96 / 72, each rounded as MulDiv rounds.
  int Size() const;
  void SetSize(int points);
  int Height() const { return FSpec.Height; }
  void SetHeight(int pixels);
  TFontStyles Style() const { return FSpec.Style; }
  void SetStyle(TFontStyles value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  const TFontSpec& Descriptor() const { return FSpec; }
  void Assign(const TPersistent* source) override;
  // Color, Height, Name and Style (written as a set: [fsBold,fsItalic]).
  void DefineProperties(TPropertyList& list) override;
  friend bool operator==(const TFont& a, const TFont& b) { return a.FSpec == b.FSpec && a.FColor == b.FColor; }
  TNotifyEvent OnChange;

 private:
  void Changed();
  TFontSpec FSpec;
  TColor FColor = clWindowText;
};

// a * b / c rounded to the nearest integer (halves away from zero), as the platform's MulDiv.
int MulDiv(int a, int b, int c);

}  // namespace platform
