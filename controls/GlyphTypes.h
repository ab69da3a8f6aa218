// The button states, glyph layouts and glyph counts that glyph strips and the styled buttons speak in:
// the platform's own, so that the speed button's state and the glyphs' states are one type.
#pragma once

#include "ui/vcl/ButtonGlyph.h"

namespace controls {

// Cell k of a strip holds the image of state k: up, disabled, down, exclusive (stays down).
using platform::blGlyphBottom;
using platform::blGlyphLeft;
using platform::blGlyphRight;
using platform::blGlyphTop;
using platform::bsDisabled;
using platform::bsDown;
using platform::bsExclusive;
using platform::bsUp;
using platform::TButtonLayout;
using platform::TButtonState;
// The number of images in a strip, 1 to 4.
using platform::TNumGlyphs;

}  // namespace controls
