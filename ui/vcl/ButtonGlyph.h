// The button states, glyph layouts and the speed button's own glyph: a strip of up to four images (up,
// disabled, down, stays down) cut into masked state images, laid out with the caption and drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/ImageList.h"

namespace platform {

enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using TNumGlyphs = uint8_t;  // 1 to 4

// Places a glyph of glyphSize and a caption in client, shifted by offset: DT_RIGHT in biDiFlags mirrors left
// and right; margin -1 centres (with spacing -1 too, margin and spacing share the free space in thirds);
// spacing -1 with a margin puts the caption in the middle of what is left; spacing is 0 without a
// glyph or a caption. The caption is measured with DrawText (DT_CALCRECT, DT_WORDBREAK with word wrap).
void CalcButtonLayout(TCanvas& canvas, const TRect& client, TPoint offset, const std::string& caption,
                      TButtonLayout layout, int margin, int spacing, TPoint glyphSize, TPoint& glyphPos,
                      TRect& textBounds, uint32_t biDiFlags, bool wordWrap);

class TSpeedButtonGlyph {
 public:
  TSpeedButtonGlyph();
  ~TSpeedButtonGlyph();

  // The strip; drawing on it or replacing it remakes the state images and raises OnChange.
  TBitmap& Glyph() { return *FOriginal; }
  // Copies the strip (nullptr empties it); a width that is a whole multiple of the height, at most four
  // times it, sets NumGlyphs to that multiple (more than four gives 1).
  void SetGlyph(const TBitmap* value);
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  // Out-of-range values are taken as 1 (below) or 4 (above).
  void SetNumGlyphs(int value);
  TPoint CellSize() const;

  // The state image's place in the image list, made on first use; -1 without a strip. A down state without
  // its own cell uses the up cell; a disabled image without its own cell is the etched silhouette of the
  // glyph's dark pixels; the white, grey and transparent pixels of a disabled cell become highlight, shadow
  // and face colour.
  int StateImage(TButtonState state);
  // Draws glyph and caption in client; transparent (or the stays-down state) leaves the glyph's masked
  // pixels alone, otherwise they take the face colour. Returns the text bounds.
  TRect Draw(TCanvas& canvas, const TRect& client, TPoint offset, const std::string& caption, TButtonLayout layout,
             int margin, int spacing, TButtonState state, bool transparent, uint32_t biDiFlags);

  std::function<void()> OnChange;

 private:
  void Invalidate();
  void GlyphChanged();
  std::unique_ptr<TBitmap> FOriginal;
  std::unique_ptr<TImageList> FList;
  int FIndexes[4] = {-1, -1, -1, -1};
  TNumGlyphs FNumGlyphs = 1;
  bool FUpdating = false;
};

}  // namespace platform
