// The speed button's glyph: state images from the strip, layout with the caption, drawing.
#include "ui/vcl/ButtonGlyph.h"

#include "ui/drawing/TextLayout.h"

namespace platform {

// Places a glyph and a caption inside a button and makes the glyph's picture for each button
// state. FOriginal holds a strip of equal cells side by side; StateImage turns a cell into a
// masked picture in FList when first asked and remembers its index in FIndexes, where -1 means not
// made yet. Changes to the strip or the cell count drop the list and the indexes together and then
// raise OnChange. Draw takes positions from CalcButtonLayout and the picture from StateImage, and
// paints the caption over them.
void CalcButtonLayout(TCanvas& canvas, const TRect& client, TPoint offset, const std::string& caption,
                      TButtonLayout layout, int margin, int spacing, TPoint glyphSize, TPoint& glyphPos,
                      TRect& textBounds, uint32_t biDiFlags, bool wordWrap) {
  // DT_RIGHT here mirrors the button, so the glyph changes sides; top and bottom layouts stay.
  if (biDiFlags & DT_RIGHT) {
    if (layout == blGlyphLeft)
      layout = blGlyphRight;
    else if (layout == blGlyphRight)
      layout = blGlyphLeft;
  }
  const TPoint client_size{client.Width(), client.Height()};
  TPoint textSize;
  if (!caption.empty()) {
    textBounds = {0, 0, client.Width(), 0};
    DrawText(canvas.Handle(), caption, textBounds, DT_CALCRECT | biDiFlags | (wordWrap ? DT_WORDBREAK : 0u));
    textSize = {textBounds.Width(), textBounds.Height()};
  } else {
    textBounds = {};
  }
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  TPoint textPos;
  if (horizontal) {
    // Adding 1 puts the odd pixel before the item: a 16 pixel glyph in 21 gets 3 above and 2
    // below.
    glyphPos.Y = (client_size.Y - glyphSize.Y + 1) / 2;
    textPos.Y = (client_size.Y - textSize.Y + 1) / 2;
  } else {
    glyphPos.X = (client_size.X - glyphSize.X + 1) / 2;
    textPos.X = (client_size.X - textSize.X + 1) / 2;
  }
  // Spacing only separates two items; kept for a single one, it would push that item off centre.
  if (textSize.X == 0 || glyphSize.X == 0) spacing = 0;
  // Along the layout axis: the client extent and the glyph's and caption's extents.
  const int extent = horizontal ? client_size.X : client_size.Y;
  const int g = horizontal ? glyphSize.X : glyphSize.Y;
  const int t = horizontal ? textSize.X : textSize.Y;
  // A value of -1 means automatic. With extent 100, glyph 16 and text 40: spacing 4 gives margin
  // 20; both automatic give 44 / 3 = 14 each; margin 10 with automatic spacing gives 17, the same
  // as is left after the text.
  if (margin == -1) {
    if (spacing == -1) {
      margin = (extent - (g + t)) / 3;
      spacing = margin;
    } else {
      margin = (extent - (g + spacing + t) + 1) / 2;
    }
  } else if (spacing == -1) {
    spacing = ((extent - (margin + g)) - t) / 2;
  }
  switch (layout) {
    case blGlyphLeft:
      glyphPos.X = margin;
      textPos.X = glyphPos.X + glyphSize.X + spacing;
      break;
    case blGlyphRight:
      glyphPos.X = client_size.X - margin - glyphSize.X;
      textPos.X = glyphPos.X - spacing - textSize.X;
      break;
    case blGlyphTop:
      glyphPos.Y = margin;
      textPos.Y = glyphPos.Y + glyphSize.Y + spacing;
      break;
    case blGlyphBottom:
      glyphPos.Y = client_size.Y - margin - glyphSize.Y;
      textPos.Y = glyphPos.Y - spacing - textSize.Y;
      break;
  }
  // Up to here positions are relative to the client's corner; the corner and the caller's offset
  // are added once, for glyph and text alike.
  glyphPos.X += client.Left + offset.X;
  glyphPos.Y += client.Top + offset.Y;
  OffsetRect(textBounds, textPos.X + client.Left + offset.X, textPos.Y + client.Top + offset.Y);
}

TSpeedButtonGlyph::TSpeedButtonGlyph() : FOriginal(std::make_unique<TBitmap>()) {
  // Catches edits made directly to the bitmap, which would otherwise leave outdated pictures in
  // FList.
  FOriginal->OnChange = [this](TObject*) { GlyphChanged(); };
}

// Unhooked first, so the bitmap cannot call back into this object while it is being destroyed.
TSpeedButtonGlyph::~TSpeedButtonGlyph() { FOriginal->OnChange = nullptr; }

void TSpeedButtonGlyph::Invalidate() {
  FList.reset();
  for (int& i : FIndexes) i = -1;
}

void TSpeedButtonGlyph::GlyphChanged() {
  if (FUpdating) return;
  Invalidate();
  if (OnChange) OnChange();
}

void TSpeedButtonGlyph::SetGlyph(const TBitmap* value) {
  // Holds back GlyphChanged during Assign, so that OnChange is raised once, after the cell count
  // has been settled.
  FUpdating = true;
  FOriginal->Assign(value);
  FUpdating = false;
  Invalidate();
  // The count is guessed from square cells: 64 by 16 gives 4, 96 by 16 gives 6 and so falls back
  // to 1, and 50 by 16 keeps the present count.
  if (value && value->Height() > 0 && value->Width() % value->Height() == 0) {
    int n = value->Width() / value->Height();
    if (n > 4) n = 1;
    FNumGlyphs = static_cast<TNumGlyphs>(n);
  }
  if (OnChange) OnChange();
}

void TSpeedButtonGlyph::SetNumGlyphs(int value) {
  if (value < 1) value = 1;
  if (value > 4) value = 4;
  if (value == FNumGlyphs) return;
  Invalidate();
  FNumGlyphs = static_cast<TNumGlyphs>(value);
  if (OnChange) OnChange();
}

TPoint TSpeedButtonGlyph::CellSize() const {
  if (FOriginal->Width() == 0 || FOriginal->Height() == 0) return {};
  return {FOriginal->Width() / FNumGlyphs, FOriginal->Height()};
}

namespace {

uint32_t Luminance(uint32_t px) {
  return (((px >> 16) & 0xFF) * 30 + ((px >> 8) & 0xFF) * 59 + (px & 0xFF) * 11) / 100;
}

}  // namespace

int TSpeedButtonGlyph::StateImage(TButtonState state) {
  // A strip of fewer than three cells has no picture for the pressed state, which then shares the
  // index of bsUp.
  if (state == bsDown && FNumGlyphs < 3) state = bsUp;
  if (FIndexes[state] != -1) return FIndexes[state];
  const TPoint cell = CellSize();
  if (cell.X == 0 || cell.Y == 0) return -1;
  if (!FList) FList = std::make_unique<TImageList>(cell.X, cell.Y);
  const int source = state < FNumGlyphs ? state : 0;
  const uint32_t key = ColorToPixel(FOriginal->TransparentColor()) & 0xFFFFFFu;
  // System colours are baked into the picture, which keeps them until Invalidate.
  const uint32_t face = ColorToPixel(ColorToRGB(clBtnFace));
  TBitmap image(cell.X, cell.Y);
  image.SetPixelFormat(pf24bit);
  auto strip = [&](int x, int y) { return FOriginal->RawPixel(source * cell.X + x, y) & 0xFFFFFFu; };
  // An explicitly set transparent colour masks every cell; otherwise each cell's own bottom-left pixel.
  TColor mask = FOriginal->TransparentMode() == tmFixed ? FOriginal->TransparentColor() : clDefault;
  if (state != bsDisabled) {
    for (int y = 0; y < cell.Y; ++y)
      for (int x = 0; x < cell.X; ++x) image.SetRawPixel(x, y, strip(x, y) | 0xFF000000u);
  } else if (FNumGlyphs > 1) {
    const uint32_t highlight = ColorToPixel(ColorToRGB(clBtnHighlight)), shadow = ColorToPixel(ColorToRGB(clBtnShadow));
    for (int y = 0; y < cell.Y; ++y) {
      for (int x = 0; x < cell.X; ++x) {
        const uint32_t px = strip(x, y);
        image.SetRawPixel(x, y,
                          px == 0xFFFFFFu   ? highlight
                          : px == 0x808080u ? shadow
                          : px == key       ? face
                                            : px | 0xFF000000u);
      }
    }
    mask = clBtnFace;
  } else {
    for (int y = 0; y < cell.Y; ++y)
      for (int x = 0; x < cell.X; ++x) image.SetRawPixel(x, y, face);
    // Without a disabled cell the shape is embossed. The highlight goes first, one pixel right and
    // down, so that the shadow covers it where they overlap: a dark pixel at (3,3) gives highlight
    // at (4,4) and shadow at (3,3).
    for (const auto& [shift, color] : {std::pair{1, clBtnHighlight}, std::pair{0, clBtnShadow}}) {
      const uint32_t px = ColorToPixel(ColorToRGB(color));
      for (int y = 0; y + shift < cell.Y; ++y)
        for (int x = 0; x + shift < cell.X; ++x) {
          const uint32_t s = strip(x, y);
          // Light pixels stay face-coloured: grey 0x80 has luminance 128 and is drawn, grey 0xC0
          // has 192 and is not.
          if (s != key && Luminance(s) < 192) image.SetRawPixel(x + shift, y + shift, px);
        }
    }
    mask = clBtnFace;
  }
  FList->Add(nullptr, nullptr);
  FIndexes[state] = FList->Count() - 1;
  // clDefault is passed on as it is, since it asks for the cell's own corner pixel and is not a
  // colour to resolve.
  FList->ReplaceMasked(FIndexes[state], image, mask == clDefault ? clDefault : ColorToRGB(mask));
  return FIndexes[state];
}

TRect TSpeedButtonGlyph::Draw(TCanvas& canvas, const TRect& client, TPoint offset, const std::string& caption,
                              TButtonLayout layout, int margin, int spacing, TButtonState state, bool transparent,
                              uint32_t biDiFlags) {
  TPoint glyphPos;
  TRect textBounds;
  CalcButtonLayout(canvas, client, offset, caption, layout, margin, spacing, CellSize(), glyphPos, textBounds,
                   biDiFlags, false);
  const int index = StateImage(state);
  if (index >= 0) {
    // Here the masked pixels let the canvas show through; in the other case they are filled with
    // the button face colour.
    if (transparent || state == bsExclusive)
      ImageList_DrawEx(FList.get(), index, canvas.Handle(), glyphPos.X, glyphPos.Y, 0, 0, CLR_NONE, CLR_NONE,
                       ILD_TRANSPARENT);
    else
      ImageList_DrawEx(FList.get(), index, canvas.Handle(), glyphPos.X, glyphPos.Y, 0, 0,
                       static_cast<COLORREF>(ColorToRGB(clBtnFace)), CLR_NONE, ILD_NORMAL);
  }
  if (!caption.empty()) {
    canvas.Brush().SetStyle(bsClear);
    HDC dc = canvas.Handle();
    const uint32_t flags = DT_CENTER | DT_VCENTER | biDiFlags;
    // DrawText takes its rectangle by reference, so a copy keeps the returned bounds as laid out.
    TRect r = textBounds;
    // Disabled text is embossed like the glyph, highlight first and shadow on top. The canvas
    // keeps the shadow font colour and the clear brush afterwards, so a caller drawing on must set
    // its own.
    if (state == bsDisabled) {
      OffsetRect(r, 1, 1);
      canvas.Font().SetColor(clBtnHighlight);
      dc = canvas.Handle();
      DrawText(dc, caption, r, flags);
      OffsetRect(r, -1, -1);
      canvas.Font().SetColor(clBtnShadow);
      dc = canvas.Handle();
    }
    DrawText(dc, caption, r, flags);
  }
  return textBounds;
}

}  // namespace platform
