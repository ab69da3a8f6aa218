// Glyph strips for the glyph and button tests: square cells of solid colours, olive at each cell's
// bottom-left pixel as the strips of the package have it.
#pragma once

#include <initializer_list>
#include <memory>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"

namespace controls::testing {

inline std::unique_ptr<platform::TBitmap> SolidStrip(int cell, std::initializer_list<platform::TColor> colours) {
  auto strip = std::make_unique<platform::TBitmap>(cell * static_cast<int>(colours.size()), cell);
  int k = 0;
  for (platform::TColor c : colours) {
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) strip->SetPixel(k * cell + x, y, c);
    strip->SetPixel(k * cell, cell - 1, platform::clOlive);
    ++k;
  }
  return strip;
}

// A bitmap filled with one colour, to draw on.
inline std::unique_ptr<platform::TBitmap> Paper(int width, int height, platform::TColor colour) {
  auto paper = std::make_unique<platform::TBitmap>(width, height);
  paper->Canvas().Brush().SetColor(colour);
  paper->Canvas().FillRect(platform::Rect(0, 0, width, height));
  return paper;
}

}  // namespace controls::testing
