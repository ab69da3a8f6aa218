// The buttons' glyph: glyph and caption laid out together, and drawn opaque or through the mask.
#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "controls/CaptionGlyph.h"
#include "ui/drawing/TextLayout.h"

namespace controls {
namespace {

using namespace platform;
using testing::Paper;
using testing::SolidStrip;

// Gives each test a fresh fuchsia paper and a glyph with one red 16 x 16 cell. Layout writes its
// results into glyphAt and text, which the next call overwrites, so a test must check them before
// laying out again.
class CaptionGlyphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paper = Paper(80, 24, clFuchsia);
    strip = SolidStrip(16, {clRed});
    glyph.SetGlyph(strip.get());
  }
  TPoint glyphAt;
  TRect text;
  void Layout(const TRect& client, TPoint offset, const char* caption, TButtonLayout layout, int margin, int spacing,
              uint32_t flags = 0) {
    glyph.CalcLayout(paper->Canvas(), client, offset, caption, layout, margin, spacing, glyphAt, text, flags, false);
  }
  std::unique_ptr<TBitmap> paper, strip;
  TButtonGlyph glyph;
};

// "Apply" measures 30 x 13 in the default font.
TEST_F(CaptionGlyphTest, MarginAndSpacingShareTheRoomEvenly) {
  // DT_CALCRECT only measures and adjusts the rectangle, without drawing. The numbers in the
  // layout tests rest on this size, so a changed font is reported here by its cause.
  TRect measure = Rect(0, 0, 80, 0);
  DrawText(paper->Canvas().Handle(), "Apply", measure, DT_CALCRECT);
  ASSERT_EQ(measure.Width(), 30);
  ASSERT_EQ(measure.Height(), 13);
  // With both values at -1 the free width is split in three: (80 - 16 - 30) div 3 = 11. The glyph
  // starts at 11 and the text at 11 + 16 + 11 = 38. Across the axis each is centred with rounding
  // up, so the text top is (24 - 13 + 1) div 2 = 6.
  Layout(Rect(0, 0, 80, 24), {0, 0}, "Apply", blGlyphLeft, -1, -1);
  EXPECT_EQ(glyphAt, Point(11, 4));
  EXPECT_EQ(text, Rect(38, 6, 68, 19));
}

TEST_F(CaptionGlyphTest, LayoutsPlaceGlyphAndTextAlongTheirAxis) {
  struct Case {
    TButtonLayout Layout;
    int Margin, Spacing;
    uint32_t Flags;
    TPoint Glyph;
    TRect Text;
  };
  // Client 80 x 24 (60 x 50 for top and bottom), glyph 16 x 16, text 30 x 13.
  const Case cases[] = {
      {blGlyphLeft, -1, 4, 0, {15, 4}, {35, 6, 65, 19}},  // (80 - 50 + 1) div 2 = 15
      {blGlyphLeft, 2, -1, 0, {2, 4}, {34, 6, 64, 19}},   // spacing ((80 - 18) - 30) div 2 = 16
      {blGlyphLeft, 5, 3, 0, {5, 4}, {24, 6, 54, 19}},
      {blGlyphRight, 5, 3, 0, {59, 4}, {26, 6, 56, 19}},
      {blGlyphLeft, 5, 3, DT_RIGHT, {59, 4}, {26, 6, 56, 19}},  // right to left mirrors the layout
      {blGlyphRight, 5, 3, DT_RIGHT, {5, 4}, {24, 6, 54, 19}},
      {blGlyphTop, -1, -1, 0, {22, 7}, {15, 30, 45, 43}},  // margin = spacing = (50 - 29) div 3 = 7
      {blGlyphBottom, 4, 2, 0, {22, 30}, {15, 15, 45, 28}},
  };
  for (const Case& c : cases) {
    const bool vertical = c.Layout == blGlyphTop || c.Layout == blGlyphBottom;
    Layout(vertical ? Rect(0, 0, 60, 50) : Rect(0, 0, 80, 24), {0, 0}, "Apply", c.Layout, c.Margin, c.Spacing, c.Flags);
    EXPECT_EQ(glyphAt, c.Glyph) << int(c.Layout) << " " << c.Margin << " " << c.Spacing;
    EXPECT_EQ(text, c.Text) << int(c.Layout) << " " << c.Margin << " " << c.Spacing;
  }
}

TEST_F(CaptionGlyphTest, WithoutCaptionSpacingIsZeroAndTheGlyphCentres) {
  // The spacing of 4 is dropped when there is no caption; had it counted, the glyph would start at
  // 30. The text rectangle is empty and sits at the right edge of the glyph, at half the height.
  Layout(Rect(0, 0, 80, 24), {0, 0}, "", blGlyphLeft, -1, 4);
  EXPECT_EQ(glyphAt, Point(32, 4));  // (80 - 16 + 1) div 2
  EXPECT_EQ(text, Rect(32 + 16, 12, 32 + 16, 12));
  TButtonGlyph bare;  // no strip: the caption alone is centred
  // The spacing is dropped for a missing glyph as well: (80 - 30 + 1) div 2 = 25, where a spacing
  // of 4 would give 23.
  bare.CalcLayout(paper->Canvas(), Rect(0, 0, 80, 24), {0, 0}, "Apply", blGlyphLeft, -1, 4, glyphAt, text, 0, false);
  EXPECT_EQ(text, Rect(25, 6, 55, 19));
}

TEST_F(CaptionGlyphTest, ClientPositionAndOffsetMoveGlyphAndText) {
  // The client has the size used in the first layout test, so each result is the one from there
  // plus the client origin and the offset: x = 11 + 10 + 1 = 22 and y = 4 + 20 + 1 = 25 for the
  // glyph.
  Layout(Rect(10, 20, 90, 44), {1, 1}, "Apply", blGlyphLeft, -1, -1);
  EXPECT_EQ(glyphAt, Point(22, 25));
  EXPECT_EQ(text, Rect(49, 27, 79, 40));
}

TEST_F(CaptionGlyphTest, OpaqueDrawingFillsMaskedPixelsWithTheFace) {
  glyph.SetFaceColor(clSilver);
  // The flag after the state selects drawing through the mask; false paints the whole cell. Drawn
  // at (2, 2), the cell has its masked corner at y = 2 + 15 = 17.
  glyph.DrawGlyphAt(paper->Canvas(), {2, 2}, bsUp, false, clBtnShadow, clBtnHighlight);
  EXPECT_EQ(paper->Pixel(3, 3), clRed);
  EXPECT_EQ(paper->Pixel(2, 17), clSilver);  // the olive corner
  auto other = Paper(24, 24, clFuchsia);
  glyph.DrawGlyphAt(other->Canvas(), {2, 2}, bsUp, true, clBtnShadow, clBtnHighlight);
  EXPECT_EQ(other->Pixel(2, 17), clFuchsia);
  auto exclusive = Paper(24, 24, clFuchsia);  // exclusive is always drawn through the mask
  glyph.DrawGlyphAt(exclusive->Canvas(), {2, 2}, bsExclusive, false, clBtnShadow, clBtnHighlight);
  EXPECT_EQ(exclusive->Pixel(2, 17), clFuchsia);
  EXPECT_EQ(exclusive->Pixel(3, 3), clRed);
}

TEST_F(CaptionGlyphTest, CaptionTakesTheDisabledColourOnlyWhenDisabled) {
  TCanvas& canvas = paper->Canvas();
  canvas.Font().SetColor(clBlue);
  // A solid white brush would leave white behind the letters if the caption were drawn with a
  // background, which is what the white count looks for.
  canvas.Brush().SetColor(clWhite);
  glyph.DrawCaption(canvas, "Apply", Rect(0, 0, 40, 13), bsUp, 0, false, clGray);
  // The caption drawing leaves the brush clear on the canvas, so code that fills afterwards has to
  // set its brush again.
  EXPECT_EQ(canvas.Brush().Style(), bsClear);
  EXPECT_EQ(canvas.Font().Color(), clBlue);
  int blue = 0, white = 0;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 40; ++x) {
      blue += paper->Pixel(x, y) == clBlue;
      white += paper->Pixel(x, y) == clWhite;
    }
  // A lower bound shows that text was drawn without tying the test to the exact shape of the
  // letters.
  EXPECT_GT(blue, 20);
  EXPECT_EQ(white, 0);  // no text background
  glyph.DrawCaption(canvas, "Apply", Rect(0, 0, 40, 13), bsDisabled, 0, false, clGray);
  // The disabled colour stays in the canvas font after the call, so a caller that draws more text
  // must set its own colour first.
  EXPECT_EQ(canvas.Font().Color(), clGray);
}

TEST_F(CaptionGlyphTest, DrawWithCaptionReturnsTheTextBounds) {
  paper->Canvas().Font().SetColor(clBlack);
  const TRect bounds = glyph.DrawWithCaption(paper->Canvas(), Rect(0, 0, 80, 24), {0, 0}, "Apply", blGlyphLeft, -1, -1,
                                             bsUp, true, 0, false, clGray, clBtnShadow, clBtnHighlight);
  // The result is the rectangle of the caption alone, without the glyph, and equals the one from
  // the first layout test because the inputs are the same.
  EXPECT_EQ(bounds, Rect(38, 6, 68, 19));
  // The glyph is placed at (11, 4), so this pixel lies one inside its corner.
  EXPECT_EQ(paper->Pixel(12, 5), clRed);
  int ink = 0;
  for (int y = bounds.Top; y < bounds.Bottom; ++y)
    for (int x = bounds.Left; x < bounds.Right; ++x) ink += paper->Pixel(x, y) == clBlack;
  EXPECT_GT(ink, 20);
}

}  // namespace
}  // namespace controls
