// State images of a glyph strip: cutting cells, deriving the disabled image, pooling, centred drawing.
#include "controls/ButtonGlyph.h"

#include <utility>

#include "ui/drawing/Gdi.h"
#include "ui/drawing/ImageList.h"

namespace controls {

using namespace platform;

namespace {

TGlyphCacheSlot& DAKCacheSlot() {
  static TGlyphCacheSlot cache;
  return cache;
}

// Paints colour into image wherever mask is set (white), leaving the other pixels alone.
void PaintThroughMask(TBitmap& image, TBitmap& mask, int x, int y, TColor colour) {
  image.Canvas().Brush().SetColor(colour);
  HDC dc = image.Canvas().Handle();
  SetTextColor(dc, 0x000000);
  SetBkColor(dc, 0xFFFFFF);
  BitBlt(dc, x, y, mask.Width(), mask.Height(), mask.Canvas().Handle(), 0, 0, ROP_DSPDxax);
  image.CanvasChanged();
}

// Sets mask where the source's pixels in the cell at cellX equal key.
void MaskOfColour(TBitmap& mask, TBitmap& source, int cellX, TColor key) {
  HDC src = source.Canvas().Handle();
  SetBkColor(src, static_cast<COLORREF>(ColorToRGB(key)));
  BitBlt(mask.Canvas().Handle(), 0, 0, mask.Width(), mask.Height(), src, cellX, 0, SRCCOPY);
}

}  // namespace

TDAKGlyphCache* DAKGlyphCache() { return DAKCacheSlot().get(); }

TCustomButtonGlyph::TCustomButtonGlyph(TGlyphCacheSlot& cache) : FCache(cache), FOriginal(std::make_unique<TBitmap>()) {
  FOriginal->OnChange = [this](TObject* sender) { GlyphChanged(sender); };
  if (!FCache) FCache = std::make_unique<TDAKGlyphCache>();
}

TCustomButtonGlyph::~TCustomButtonGlyph() {
  FOriginal.reset();
  Invalidate();
  if (FCache && FCache->Empty()) FCache.reset();
}

void TCustomButtonGlyph::Invalidate() {
  for (int& index : FIndexes) {
    if (index != -1 && FGlyphList) FGlyphList->Delete(index);
    index = -1;
  }
  if (FCache) FCache->ReturnList(FGlyphList);
  FGlyphList = nullptr;
}

void TCustomButtonGlyph::GlyphChanged(TObject* sender) {
  if (sender != FOriginal.get()) return;
  FTransparentColor = FOriginal->TransparentColor();
  Invalidate();
  if (OnChange) OnChange(this);
}

void TCustomButtonGlyph::SetGlyph(const TBitmap* value) {
  Invalidate();
  FOriginal->Assign(value);
  if (!value || value->Height() <= 0) return;
  FTransparentColor = value->TransparentColor();
  if (value->Width() % value->Height() != 0) return;
  int cells = value->Width() / value->Height();
  if (cells > 4) cells = 1;
  SetNumGlyphs(static_cast<TNumGlyphs>(cells));
}

void TCustomButtonGlyph::SetNumGlyphs(TNumGlyphs value) {
  if (value == FNumGlyphs || value == 0) return;
  Invalidate();
  FNumGlyphs = value;
  GlyphChanged(FOriginal.get());
}

int TCustomButtonGlyph::CreateButtonGlyph(TButtonState state) {
  return CreateButtonGlyph(state, clBtnShadow, clBtnHighlight);
}

int TCustomButtonGlyph::CreateButtonGlyph(TButtonState state, TColor shadowColor, TColor highlightColor) {
  if (state == bsDown && FNumGlyphs < 3) state = bsUp;
  int& index = FIndexes[state];
  if (state != bsDisabled && index != -1) return index;
  if (state == bsDisabled && index != -1 && FGlyphList) {
    FGlyphList->Delete(index);
    index = -1;
  }
  if (FOriginal->Empty()) return index;
  const int width = CellWidth(), height = CellHeight();
  if (!FGlyphList) {
    if (!FCache) FCache = std::make_unique<TDAKGlyphCache>();
    FGlyphList = FCache->GetList(width, height);
  }

  TBitmap image(width, height);
  image.Canvas().Brush().SetColor(FFaceColor);
  image.SetPalette(FOriginal->Palette());
  const int cell = state < FNumGlyphs ? state : 0;
  if (state == bsDisabled) {
    MakeDisabledImage(image, shadowColor, highlightColor);
    index = FGlyphList->AddMasked(image, clDefault);
  } else {
    image.Canvas().CopyRect(Rect(0, 0, width, height), FOriginal->Canvas(),
                            Rect(cell * width, 0, (cell + 1) * width, height));
    // A colour set on the strip by hand wins; otherwise the list takes the image's own.
    const TColor mask = FOriginal->TransparentMode() == tmFixed ? FTransparentColor : clDefault;
    index = FGlyphList->AddMasked(image, mask);
  }
  FOriginal->Dormant();
  return index;
}

void TCustomButtonGlyph::MakeDisabledImage(TBitmap& image, TColor shadowColor, TColor highlightColor) const {
  const int width = image.Width(), height = image.Height();
  // A device-format copy of the strip, so that a one-bit strip reduces to a mask like any other.
  TBitmap strip;
  strip.Assign(FOriginal.get());
  strip.SetPixelFormat(pfDevice);
  strip.SetHandleType(bmDDB);
  TBitmap mask(width, height);
  mask.SetPixelFormat(pf1bit);

  if (FNumGlyphs > 1) {
    // The strip's own disabled cell, its white, grey and transparent pixels recoloured. Keys are matched
    // against the strip, never against the partly recoloured image.
    image.Canvas().CopyRect(Rect(0, 0, width, height), strip.Canvas(), Rect(width, 0, 2 * width, height));
    const std::pair<TColor, TColor> recolour[] = {
        {clWhite, highlightColor}, {clGray, shadowColor}, {ColorToRGB(FTransparentColor), FFaceColor}};
    for (const auto& [key, colour] : recolour) {
      MaskOfColour(mask, strip, width, key);
      PaintThroughMask(image, mask, 0, 0, colour);
    }
    return;
  }
  // An etched silhouette of the black pixels: highlight one pixel down and right, shadow on top.
  MaskOfColour(mask, strip, 0, clBlack);
  image.Canvas().Brush().SetColor(FFaceColor);
  image.Canvas().FillRect(Rect(0, 0, width, height));
  PaintThroughMask(image, mask, 1, 1, highlightColor);
  PaintThroughMask(image, mask, 0, 0, shadowColor);
}

void TCustomButtonGlyph::DrawImage(TCanvas& canvas, int index, int x, int y, bool transparent) const {
  if (!FGlyphList || index < 0) return;
  HDC dc = canvas.Handle();
  if (transparent)
    ImageList_DrawEx(FGlyphList, index, dc, x, y, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
  else
    ImageList_DrawEx(FGlyphList, index, dc, x, y, 0, 0, static_cast<COLORREF>(ColorToRGB(FFaceColor)), CLR_NONE,
                     ILD_NORMAL);
}

TDAKButtonGlyph::TDAKButtonGlyph() : TCustomButtonGlyph(DAKCacheSlot()) {}

void TDAKButtonGlyph::Draw(TCanvas& canvas, const TRect& rect, TButtonState state, bool shiftRightWhenDown,
                           bool shiftDownWhenDown) {
  Draw(canvas, rect, state, clBtnShadow, clBtnHighlight, shiftRightWhenDown, shiftDownWhenDown);
}

void TDAKButtonGlyph::Draw(TCanvas& canvas, const TRect& rect, TButtonState state, TColor shadowColor,
                           TColor highlightColor, bool shiftRightWhenDown, bool shiftDownWhenDown) {
  if (Glyph().Empty()) return;
  const int index = CreateButtonGlyph(state, shadowColor, highlightColor);
  // Halves round down, so a cell larger than the rectangle overhangs it evenly on both sides.
  auto half = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
  const int x = rect.Left + half(rect.Width() - CellWidth()) + (state == bsDown && shiftRightWhenDown ? 1 : 0);
  const int y = rect.Top + half(rect.Height() - CellHeight()) + (state == bsDown && shiftDownWhenDown ? 1 : 0);
  DrawImage(canvas, index, x, y, true);
}

}  // namespace controls
