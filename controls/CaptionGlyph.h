// TButtonGlyph: the push and speed buttons' own glyph, with its own cache, which lays out glyph and caption
// together instead of centring the glyph. TGlyphList and TGlyphCache are the shared list and cache classes.
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/ButtonGlyph.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/Geometry.h"

namespace controls {

using TGlyphList = TDAKGlyphList;
using TGlyphCache = TDAKGlyphCache;

class TButtonGlyph : public TCustomButtonGlyph {
 public:
  TButtonGlyph();

  // Places the glyph and the caption's bounds inside client. margin -1 centres the pair; spacing -1
  // spreads it. biDiFlags are extra text-drawing flags; with DT_RIGHT left and right layouts swap.
  void CalcLayout(platform::TCanvas& canvas, const platform::TRect& client, platform::TPoint offset,
                  std::string_view caption, TButtonLayout layout, int margin, int spacing, platform::TPoint& glyphPos,
                  platform::TRect& textBounds, uint32_t biDiFlags, bool wordWrap);
  // Transparent (or exclusive) draws through the mask; otherwise opaque on the face colour.
  void DrawGlyphAt(platform::TCanvas& canvas, platform::TPoint glyphPos, TButtonState state, bool transparent,
                   platform::TColor shadowColor, platform::TColor highlightColor);
  // Centred in textBounds on a clear brush, in disabledTextColor when disabled, else the canvas font colour.
  void DrawCaption(platform::TCanvas& canvas, std::string_view caption, const platform::TRect& textBounds,
                   TButtonState state, uint32_t biDiFlags, bool wordWrap, platform::TColor disabledTextColor);
  // CalcLayout, DrawGlyphAt and DrawCaption; returns the caption's bounds.
  platform::TRect DrawWithCaption(platform::TCanvas& canvas, const platform::TRect& client, platform::TPoint offset,
                                  std::string_view caption, TButtonLayout layout, int margin, int spacing,
                                  TButtonState state, bool transparent, uint32_t biDiFlags, bool wordWrap,
                                  platform::TColor disabledTextColor, platform::TColor shadowColor,
                                  platform::TColor highlightColor);
};

// The cache of QORButtons' glyphs (nullptr while no glyph needs one), for hosts and tests.
TGlyphCache* ButtonGlyphCache();

}  // namespace controls
