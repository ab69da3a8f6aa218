// Text rasterising with FreeType from the DejaVu fonts of the system packages
// (/usr/share/fonts/truetype/dejavu). Every font name maps to a DejaVu family: names with "Courier",
// "Mono" or "Console" to DejaVu Sans Mono, other names with "Sans" to DejaVu Sans, names with "Times",
// "Serif" or "Georgia" to DejaVu Serif,
// every other name to DejaVu Sans; bold and italic pick the family's bold and oblique files. Glyphs are
// rendered without anti-aliasing, so text pixels take exactly the text colour. A character the font does
// not have draws the font's placeholder glyph with that glyph's advance.
#pragma once

#include <string>
#include <string_view>

#include "ui/drawing/DeviceContext.h"

namespace platform {

struct TTextMetric {
  int Ascent = 0;   // pixels above the baseline
  int Descent = 0;  // pixels below it
  int Height = 0;   // Ascent + Descent: one line of text
  int InternalLeading = 0;
  int AveCharWidth = 0;
};

// Raises Exception naming the font file when it cannot be opened.
TTextMetric GetFontMetrics(const TFontSpec& font);
// Width of the UTF-8 text in pixels (sum of advances).
int MeasureText(const TFontSpec& font, std::string_view text);
// Draws the text with its cell's top-left at logical (x, y) in the colour; underline and strike-out
// follow the style. Background is the caller's business.
void RenderText(TDeviceContext& dc, int x, int y, const TFontSpec& font, std::string_view text, COLORREF color);
// The font file a name and style map to.
std::string FontFileFor(const TFontSpec& font);

}  // namespace platform
