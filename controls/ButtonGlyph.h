// The glyph of a button: a strip of up to four cells (up, disabled, down, exclusive) cut into one image per
// state, made lazily into a pooled list of the cell size, with a derived disabled image when the strip has
// none. TCustomButtonGlyph holds that shared behaviour; TDAKButtonGlyph adds the centred drawing and the
// laid-out twin (CaptionGlyph.h) draws glyph and caption together.
#pragma once

#include <array>
#include <memory>

#include "controls/GlyphCache.h"
#include "controls/GlyphList.h"
#include "controls/GlyphTypes.h"
#include "ui/base/Colors.h"
#include "ui/base/Persistent.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"

namespace controls {

class TCustomButtonGlyph : public platform::TObject {
 public:
  TCustomButtonGlyph(const TCustomButtonGlyph&) = delete;
  TCustomButtonGlyph& operator=(const TCustomButtonGlyph&) = delete;
  ~TCustomButtonGlyph() override;

  // The strip; drawing on it or assigning to it remakes the state images and raises OnChange.
  platform::TBitmap& Glyph() { return *FOriginal; }
  const platform::TBitmap& Glyph() const { return *FOriginal; }
  // Copies the bitmap (nullptr empties the strip); a strip whose width is a multiple of its height sets
  // NumGlyphs to the number of square cells, or to 1 when there are more than four.
  void SetGlyph(const platform::TBitmap* value);
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  // 0 and the current value do nothing.
  void SetNumGlyphs(TNumGlyphs value);
  platform::TColor TransparentColor() const { return FTransparentColor; }
  platform::TColor FaceColor() const { return FFaceColor; }
  void SetFaceColor(platform::TColor value) { FFaceColor = value; }
  platform::TNotifyEvent OnChange;

  int CellWidth() const { return FOriginal->Width() / FNumGlyphs; }
  int CellHeight() const { return FOriginal->Height(); }
  TDAKGlyphList* GlyphList() const { return FGlyphList; }
  const std::array<int, 4>& Indexes() const { return FIndexes; }

  // The slot of the state's image in GlyphList, made on first request (-1 for an empty strip). The
  // disabled image is made anew on every call, since its colours are arguments.
  int CreateButtonGlyph(TButtonState state, platform::TColor shadowColor, platform::TColor highlightColor);
  int CreateButtonGlyph(TButtonState state);
  // Frees every state image and hands the list back to the cache.
  void Invalidate();

 protected:
  explicit TCustomButtonGlyph(TGlyphCacheSlot& cache);
  void GlyphChanged(platform::TObject* sender);
  // Draws a made image through its mask, or opaque on the face colour.
  void DrawImage(platform::TCanvas& canvas, int index, int x, int y, bool transparent) const;

 private:
  void MakeDisabledImage(platform::TBitmap& image, platform::TColor shadowColor, platform::TColor highlightColor) const;

  TGlyphCacheSlot& FCache;
  std::unique_ptr<platform::TBitmap> FOriginal;
  TDAKGlyphList* FGlyphList = nullptr;
  std::array<int, 4> FIndexes{-1, -1, -1, -1};
  platform::TColor FTransparentColor = platform::clOlive;
  TNumGlyphs FNumGlyphs = 1;
  platform::TColor FFaceColor = platform::clBtnFace;
};

// The glyph that the host's other controls use: drawn centred in a rectangle.
class TDAKButtonGlyph : public TCustomButtonGlyph {
 public:
  TDAKButtonGlyph();
  // The state's image centred in rect, one pixel right and down for bsDown with the shift flags.
  void Draw(platform::TCanvas& canvas, const platform::TRect& rect, TButtonState state, platform::TColor shadowColor,
            platform::TColor highlightColor, bool shiftRightWhenDown, bool shiftDownWhenDown);
  void Draw(platform::TCanvas& canvas, const platform::TRect& rect, TButtonState state, bool shiftRightWhenDown,
            bool shiftDownWhenDown);
};

// The cache of QORButtonsType's glyphs (nullptr while no glyph needs one), for hosts and tests.
TDAKGlyphCache* DAKGlyphCache();

}  // namespace controls
