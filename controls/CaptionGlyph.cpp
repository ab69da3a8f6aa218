// Layout of glyph and caption, and their drawing, for the styled buttons' glyph.
#include "controls/CaptionGlyph.h"

#include <utility>

#include "ui/drawing/TextLayout.h"
#include "ui/vcl/SystemMetrics.h"

namespace controls {

using namespace platform;

namespace {

// Places a button's glyph and caption in a client rectangle and paints them. DrawWithCaption runs
// the whole path: CalcLayout measures the caption and fixes both positions, then the glyph and the
// text are drawn from those results. Glyphs of this class share one cache slot, apart from the one
// TDAKButtonGlyph uses; the base class fills it when a glyph is constructed and clears it when a
// destroyed glyph leaves the cache empty.
TGlyphCacheSlot& ButtonCacheSlot() {
  static TGlyphCacheSlot cache;
  return cache;
}

}  // namespace

TGlyphCache* ButtonGlyphCache() { return ButtonCacheSlot().get(); }

TButtonGlyph::TButtonGlyph() : TCustomButtonGlyph(ButtonCacheSlot()) {}

void TButtonGlyph::CalcLayout(TCanvas& canvas, const TRect& client, TPoint offset, std::string_view caption,
                              TButtonLayout layout, int margin, int spacing, TPoint& glyphPos, TRect& textBounds,
                              uint32_t biDiFlags, bool wordWrap) {
  // Right-aligned reading mirrors the sides, so margin then counts from the opposite edge; top and
  // bottom layouts stay as they are.
  if (biDiFlags & DT_RIGHT) {
    if (layout == blGlyphLeft)
      layout = blGlyphRight;
    else if (layout == blGlyphRight)
      layout = blGlyphLeft;
  }
  const int cw = client.Width(), ch = client.Height();
  const bool hasGlyph = !Glyph().Empty();
  const int gw = hasGlyph ? CellWidth() : 0, gh = hasGlyph ? CellHeight() : 0;
  int tw = 0, th = 0;
  if (!caption.empty()) {
    // With word wrap the client width is the limit at which lines break; without it a long caption
    // can measure wider than the client.
    textBounds = Rect(0, 0, cw, 0);
    DrawText(canvas.Handle(), caption, textBounds, DT_CALCRECT | biDiFlags | (wordWrap ? DT_WORDBREAK : 0u));
    tw = textBounds.Width();
    th = textBounds.Height();
  } else {
    textBounds = Rect(0, 0, 0, 0);
  }

  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  TPoint glyph, text;
  if (horizontal) {
    // Across the layout's axis each part is centred on its own, an odd spare pixel going before
    // it: height 21 and glyph 16 give 3 above, 2 below.
    glyph.Y = (ch - gh + 1) / 2;
    text.Y = (ch - th + 1) / 2;
  } else {
    glyph.X = (cw - gw + 1) / 2;
    text.X = (cw - tw + 1) / 2;
  }
  // A lone glyph or caption needs no gap. This also replaces a spacing of -1, so with margin -1
  // the part is centred instead of put at a third of the spare room.
  if (tw == 0 || gw == 0) spacing = 0;
  // Along the layout's axis: the room, the glyph's and the text's extent.
  const int room = horizontal ? cw : ch, g = horizontal ? gw : gh, t = horizontal ? tw : th;
  // -1 means work it out. With room 100, glyph 16 and text 40, both at -1 give (100 - 56) / 3 = 14
  // each; a fixed spacing of 4 gives a margin of 41 / 2 = 20.
  if (margin == -1) {
    if (spacing == -1) {
      margin = (room - (g + t)) / 3;
      spacing = margin;
    } else {
      margin = (room - (g + spacing + t) + 1) / 2;
    }
  } else if (spacing == -1) {
    // Centres the text in what the glyph leaves: room 100, margin 4, glyph 16 and text 40 give (80
    // - 40) / 2 = 20.
    spacing = ((room - (margin + g)) - t) / 2;
  }
  switch (layout) {
    case blGlyphLeft:
      glyph.X = margin;
      text.X = glyph.X + gw + spacing;
      break;
    case blGlyphRight:
      // Works back from the far edge: width 100, margin and spacing 14, glyph 16 and text 40 put
      // the glyph at 70 and the text at 16.
      glyph.X = cw - margin - gw;
      text.X = glyph.X - spacing - tw;
      break;
    case blGlyphTop:
      glyph.Y = margin;
      text.Y = glyph.Y + gh + spacing;
      break;
    case blGlyphBottom:
      glyph.Y = ch - margin - gh;
      text.Y = glyph.Y - spacing - th;
      break;
  }
  glyphPos = {glyph.X + client.Left + offset.X, glyph.Y + client.Top + offset.Y};
  // Themed captions stay put while the glyph shows the press.
  const TPoint textShift = ThemeServices().ThemesEnabled() ? TPoint{0, 0} : offset;
  OffsetRect(textBounds, text.X + client.Left + textShift.X, text.Y + client.Top + textShift.Y);
}

void TButtonGlyph::DrawGlyphAt(TCanvas& canvas, TPoint glyphPos, TButtonState state, bool transparent,
                               TColor shadowColor, TColor highlightColor) {
  if (Glyph().Empty()) return;
  const int index = CreateButtonGlyph(state, shadowColor, highlightColor);
  // The exclusive state's image is drawn through its mask even when the caller asks for opaque.
  DrawImage(canvas, index, glyphPos.X, glyphPos.Y, transparent || state == bsExclusive);
}

void TButtonGlyph::DrawCaption(TCanvas& canvas, std::string_view caption, const TRect& textBounds, TButtonState state,
                               uint32_t biDiFlags, bool wordWrap, TColor disabledTextColor) {
  // Keeps the text from filling its background. The clear brush, like the disabled text colour
  // below, stays set on the canvas after the call.
  canvas.Brush().SetStyle(bsClear);
  const uint32_t format = biDiFlags | DT_CENTER | DT_VCENTER | (wordWrap ? DT_WORDBREAK : 0u);
  if (state == bsDisabled) canvas.Font().SetColor(disabledTextColor);
  TRect bounds = textBounds;
  DrawText(canvas.Handle(), caption, bounds, format);
}

// Returns the caption's rectangle in canvas coordinates, including any press offset applied to it.
TRect TButtonGlyph::DrawWithCaption(TCanvas& canvas, const TRect& client, TPoint offset, std::string_view caption,
                                    TButtonLayout layout, int margin, int spacing, TButtonState state, bool transparent,
                                    uint32_t biDiFlags, bool wordWrap, TColor disabledTextColor, TColor shadowColor,
                                    TColor highlightColor) {
  TPoint glyphPos;
  TRect textBounds;
  CalcLayout(canvas, client, offset, caption, layout, margin, spacing, glyphPos, textBounds, biDiFlags, wordWrap);
  DrawGlyphAt(canvas, glyphPos, state, transparent, shadowColor, highlightColor);
  DrawCaption(canvas, caption, textBounds, state, biDiFlags, wordWrap, disabledTextColor);
  return textBounds;
}

}  // namespace controls
