// Font metrics and DrawText layout over the DejaVu fonts.
#include <gtest/gtest.h>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/FontEngine.h"
#include "ui/drawing/TextLayout.h"

namespace platform {
namespace {

// Checks font sizing, the choice of font file and DrawText layout by drawing into small bitmaps
// and looking at pixels. The font tests compare heights, widths and file names directly. The
// DrawText tests share a fixture with a 120 x 60 bitmap: they either measure with DT_CALCRECT,
// which rewrites the rectangle, or draw and then scan for black pixels. Expected values come from
// the canvas's own text measurements, so layout and measurement have to agree.
TEST(FontTest, PointsAndPixelsAt96Dpi) {
  TFont f;
  // Heights are negative pixel counts for the character size: 8 points at 96 dpi is 8 * 96 / 72 =
  // 10.67, rounded to 11, and 9 points is exactly 12.
  EXPECT_EQ(f.Height(), -11);
  EXPECT_EQ(f.Size(), 8);
  f.SetSize(9);
  EXPECT_EQ(f.Height(), -12);
  EXPECT_EQ(f.Size(), 9);
  EXPECT_EQ(f.Color(), clWindowText);
}

TEST(FontTest, DefaultFontLineIsThirteenPixels) {
  TBitmap b(10, 10);
  EXPECT_EQ(b.Canvas().TextHeight("A"), 13);
  EXPECT_GT(b.Canvas().TextWidth("AAAA"), b.Canvas().TextWidth("AA"));
  EXPECT_EQ(b.Canvas().TextWidth(""), 0);
}

TEST(FontTest, FamiliesAndStyles) {
  TFontSpec desc;
  desc.Name = "Courier New";
  EXPECT_NE(FontFileFor(desc).find("DejaVuSansMono.ttf"), std::string::npos);
  desc.Name = "MS Sans Serif";
  EXPECT_NE(FontFileFor(desc).find("DejaVuSans.ttf"), std::string::npos);
  desc.Name = "Times New Roman";
  EXPECT_NE(FontFileFor(desc).find("DejaVuSerif.ttf"), std::string::npos);
  desc.Name = "Tahoma";
  // The styles are flags, and both together select one combined font file.
  desc.Style = fsBold | fsItalic;
  EXPECT_NE(FontFileFor(desc).find("DejaVuSans-BoldOblique.ttf"), std::string::npos);
}

TEST(FontTest, MissingGlyphKeepsMetrics) {
  TFontSpec desc;
  // U+6211 is not in DejaVu: the placeholder has a width, the line height is unchanged.
  EXPECT_GT(MeasureText(desc, "\xE6\x88\x91"), 0);
  TBitmap b(40, 20);
  b.Canvas().TextOut(0, 0, "A\xE6\x88\x91");
  bool inked = false;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 20; ++y) inked = inked || b.Pixel(x, y) == clBlack;
  EXPECT_TRUE(inked);
}

class DrawTextTest : public ::testing::Test {
 protected:
  // A new bitmap is white, which the clipping test relies on for pixels nothing has touched.
  TBitmap b{120, 60};
  HDC dc() { return b.Canvas().Handle(); }
  int line() { return b.Canvas().TextHeight("A"); }
  // Leftmost and rightmost inked columns, top and bottom inked rows.
  TRect Ink() {
    // With no ink the starting values survive, so Right == -1 means a blank bitmap. Right and
    // Bottom are one past the last inked pixel, as in other rectangles.
    TRect r{1000, 1000, -1, -1};
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.Pixel(x, y) == clBlack)
          r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
    return r;
  }
};

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  TRect r{5, 5, 200, 5};
  // The rectangle's left and top stay put while right and bottom shrink or grow to the text: 200
  // comes in to 5 plus the text width.
  int h = DrawText(dc(), "Hello", r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(h, line());
  EXPECT_EQ(r.Right - r.Left, b.Canvas().TextWidth("Hello"));
  EXPECT_EQ(r.Bottom, 5 + line());
  EXPECT_EQ(Ink().Right, -1);
}

TEST_F(DrawTextTest, WordBreakWrapsAtSpaces) {
  // The rectangle has room for two words but not three, so the third wraps. The expected width is
  // that of "word word" alone: the space at the break does not count.
  const int one = b.Canvas().TextWidth("word word");
  TRect r{0, 0, one + 2, 0};
  DrawText(dc(), "word word word", r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(r.Bottom, 2 * line());
  EXPECT_EQ(r.Right, one);
  TRect lines{0, 0, 100, 0};
  // A CR LF pair counts as one break, as does a lone LF, giving three lines.
  DrawText(dc(), "a\r\nb\nc", lines, DT_CALCRECT);
  EXPECT_EQ(lines.Bottom, 3 * line());
}

TEST_F(DrawTextTest, PrefixIsRemovedFromTheWidth) {
  TRect a{0, 0, 100, 0}, c{0, 0, 100, 0}, d{0, 0, 100, 0};
  DrawText(dc(), "&Help", a, DT_CALCRECT | DT_SINGLELINE);
  DrawText(dc(), "Help", c, DT_CALCRECT | DT_SINGLELINE);
  // With DT_NOPREFIX the ampersand is ordinary text and adds its own width.
  DrawText(dc(), "&Help", d, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(a.Right, c.Right);
  EXPECT_GT(d.Right, c.Right);
}

TEST_F(DrawTextTest, CentreRightAndVerticalCentre) {
  b.Canvas().Brush().SetStyle(bsClear);
  const int w = b.Canvas().TextWidth("I");
  TRect r{0, 0, 120, 60};
  DrawText(dc(), "I", r, DT_SINGLELINE | DT_RIGHT);
  TRect ink = Ink();
  EXPECT_LE(ink.Right, 120);
  EXPECT_GE(ink.Left, 120 - w);
  // Wiping relies on SetColor making the clear brush solid again; the style then goes back to
  // clear so that the text background is not filled. Without the wipe, Ink would also count the
  // previous letter.
  b.Canvas().Brush().SetColor(clWhite);
  b.Canvas().FillRect({0, 0, 120, 60});
  b.Canvas().Brush().SetStyle(bsClear);
  TRect top{0, 0, 120, 60};
  DrawText(dc(), "I", top, DT_CENTER);
  TRect topInk = Ink();
  b.Canvas().Brush().SetColor(clWhite);
  b.Canvas().FillRect({0, 0, 120, 60});
  b.Canvas().Brush().SetStyle(bsClear);
  TRect mid{0, 0, 120, 60};
  DrawText(dc(), "I", mid, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  TRect midInk = Ink();
  // Both draws show the same letter, so the gap between their top rows is the centring offset
  // alone: with a 13 pixel line, (60 - 13) / 2 = 23.
  EXPECT_EQ(midInk.Top - topInk.Top, (60 - line()) / 2);
  EXPECT_GE(topInk.Left, (120 - w) / 2);
  // Without DT_SINGLELINE vertical centring does nothing, as on the window system.
  b.Canvas().Brush().SetColor(clWhite);
  b.Canvas().FillRect({0, 0, 120, 60});
  b.Canvas().Brush().SetStyle(bsClear);
  TRect multi{0, 0, 120, 60};
  DrawText(dc(), "I", multi, DT_CENTER | DT_VCENTER);
  EXPECT_EQ(Ink(), topInk);
}

TEST_F(DrawTextTest, OpaqueBackgroundAndClipping) {
  // The brush stays solid here, so the text cell is painted red behind the letters.
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().Font().SetColor(clBlack);
  TRect r{0, 0, 3, 60};
  DrawText(dc(), "WWWW", r, DT_SINGLELINE);
  EXPECT_EQ(b.Pixel(1, 1), clRed);     // cell filled with the background colour
  EXPECT_EQ(b.Pixel(10, 1), clWhite);  // clipped to the rectangle
}

}  // namespace
}  // namespace platform
