// The button states, glyph layouts and glyph counts that glyph strips and the styled buttons speak in.
#pragma once

#include <cstdint>

namespace controls {

// Cell k of a strip holds the image of state k: up, disabled, down, exclusive (stays down).
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// The number of images in a strip, 1 to 4.
using TNumGlyphs = uint8_t;

}  // namespace controls
