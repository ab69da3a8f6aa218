// Pixel-exact checks of the canvas rules that the controls rely on.
#include <gtest/gtest.h>

#include <string>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/Gdi.h"

namespace platform {
namespace {

// A white bitmap and a compact picture of it: '.' white, '#' the ink colour, '?' anything else.
class CanvasTest : public ::testing::Test {
 protected:
  // Replaces the whole bitmap, so pen, brush and origin start afresh and a canvas reference or HDC
  // taken earlier is no longer valid. The brush is left white.
  void Make(int w, int h) {
    bmp = std::make_unique<TBitmap>(w, h);
    bmp->Canvas().Brush().SetColor(clWhite);
    bmp->Canvas().FillRect({0, 0, w, h});
  }
  // Gives one line of text per row, top row first, each closed by a newline. White is tested
  // before the ink, so an ink of white would still show as '.'.
  std::string Picture(TColor ink = clBlack) const {
    std::string s;
    for (int y = 0; y < bmp->Height(); ++y) {
      for (int x = 0; x < bmp->Width(); ++x) {
        TColor c = bmp->Pixel(x, y);
        s += c == clWhite ? '.' : c == ink ? '#' : '?';
      }
      s += '\n';
    }
    return s;
  }
  TCanvas& C() { return bmp->Canvas(); }
  // Null until Make is called; C and Picture use it without a check.
  std::unique_ptr<TBitmap> bmp;
};

TEST_F(CanvasTest, LineLeavesOutItsEndPoint) {
  Make(5, 3);
  C().MoveTo(0, 1);
  // Draws x from 0 to 3. The pen still moves to 4, so a following line starts on the pixel left
  // out here.
  C().LineTo(4, 1);
  EXPECT_EQ(Picture(), ".....\n####.\n.....\n");
  EXPECT_EQ(C().PenPos(), Point(4, 1));
}

TEST_F(CanvasTest, ZeroLengthLineDrawsNothing) {
  Make(3, 3);
  C().MoveTo(1, 1);
  C().LineTo(1, 1);
  EXPECT_EQ(Picture(), "...\n...\n...\n");
}

TEST_F(CanvasTest, RectangleExcludesRightAndBottom) {
  Make(6, 5);
  C().Brush().SetColor(clRed);
  // Covers x 0 to 4 and y 0 to 3. The outline takes the pen's black, and the red inside shows as
  // '?' because it is neither white nor the ink.
  C().Rectangle(0, 0, 5, 4);
  EXPECT_EQ(Picture(), "#####.\n#???#.\n#???#.\n#####.\n......\n");
  EXPECT_EQ(bmp->Pixel(1, 1), clRed);
}

TEST_F(CanvasTest, RectangleWithClearPenFillsOnePixelLess) {
  Make(5, 4);
  C().Pen().SetStyle(psClear);
  C().Brush().SetColor(clBlack);
  // The box spans 4 by 3 pixels, but without a pen the fill covers 3 by 2: the last row and
  // column, where the outline would be, stay empty.
  C().Rectangle(0, 0, 4, 3);
  EXPECT_EQ(Picture(), "###..\n###..\n.....\n.....\n");
}

TEST_F(CanvasTest, RectangleWithClearBrushOnlyOutlines) {
  Make(4, 4);
  C().Brush().SetStyle(bsClear);
  C().Rectangle(0, 0, 4, 4);
  EXPECT_EQ(Picture(), "####\n#..#\n#..#\n####\n");
}

TEST_F(CanvasTest, SettingBrushColourMakesClearBrushSolid) {
  Make(3, 3);
  C().Brush().SetStyle(bsClear);
  // Choosing a colour also resets the style to solid, so code that wants a clear brush must set
  // the style after the colour.
  C().Brush().SetColor(clBlack);
  EXPECT_EQ(C().Brush().Style(), bsSolid);
  C().FillRect({0, 0, 2, 2});
  EXPECT_EQ(Picture(), "##.\n##.\n...\n");
}

TEST_F(CanvasTest, FrameRectDrawsOnePixelInBrushColour) {
  Make(5, 4);
  C().Brush().SetColor(clBlack);
  // The frame takes its colour from the brush; the pen plays no part.
  C().FrameRect({0, 0, 4, 4});
  EXPECT_EQ(Picture(), "####.\n#..#.\n#..#.\n####.\n");
}

TEST_F(CanvasTest, Frame3DCornersAndShrink) {
  Make(5, 5);
  TRect r{0, 0, 5, 5};
  // The rectangle is changed in place to the area left inside the frame, ready for the next frame
  // or the content.
  Frame3D(C(), r, clRed, clBlack, 1);
  EXPECT_EQ(r, Rect(1, 1, 4, 4));
  // Top and left red; right, bottom and the top-right and bottom-left corners black.
  EXPECT_EQ(Picture(clRed), "####?\n#...?\n#...?\n#...?\n?????\n");
  EXPECT_EQ(bmp->Pixel(4, 0), clBlack);
  EXPECT_EQ(bmp->Pixel(0, 4), clBlack);
  EXPECT_EQ(bmp->Pixel(0, 0), clRed);
  // The pen isn't restored: it keeps the last colour drawn and a width of 1.
  EXPECT_EQ(C().Pen().Color(), clBlack);
  EXPECT_EQ(C().Pen().Width(), 1);
}

TEST_F(CanvasTest, Frame3DTwiceNests) {
  Make(6, 6);
  TRect r{0, 0, 6, 6};
  // Two rings are drawn, the second inside the first from 1 to 4. Pixel (4, 1) is the top-right
  // corner of the inner ring and so has the second colour.
  Frame3D(C(), r, clRed, clBlack, 2);
  EXPECT_EQ(r, Rect(2, 2, 4, 4));
  EXPECT_EQ(bmp->Pixel(1, 1), clRed);
  EXPECT_EQ(bmp->Pixel(4, 1), clBlack);
  EXPECT_EQ(bmp->Pixel(2, 2), clWhite);
}

TEST_F(CanvasTest, FocusRectIsDottedAndUndoneByASecondCall) {
  Make(5, 4);
  C().DrawFocusRect({0, 0, 5, 4});
  // Dots fall where x + y is even, so the bottom row at y 3 starts with a gap. Drawing inverts
  // those pixels, which is why the same call removes them again.
  EXPECT_EQ(Picture(), "#.#.#\n.....\n#...#\n.#.#.\n");
  C().DrawFocusRect({0, 0, 5, 4});
  EXPECT_EQ(Picture(), ".....\n.....\n.....\n.....\n");
}

TEST_F(CanvasTest, FloodFillStopsAtBorderColour) {
  Make(7, 5);
  // A clear brush keeps the inside white; the colour set after the outline makes the brush solid
  // again for the fill.
  C().Brush().SetStyle(bsClear);
  C().Rectangle(1, 0, 6, 5);
  C().Brush().SetColor(clRed);
  C().FloodFill(3, 2, clBlack, fsBorder);
  EXPECT_EQ(Picture(clRed), ".?????.\n.?###?.\n.?###?.\n.?###?.\n.?????.\n");
  // The outside is not reached through the diagonal gaps of a 4-connected fill.
  EXPECT_EQ(bmp->Pixel(0, 0), clWhite);
}

TEST_F(CanvasTest, FloodFillPassesDiagonalLinesOnlyWhenOpen) {
  Make(5, 5);
  C().MoveTo(0, 0);
  // The end point lies outside the bitmap on purpose: as a line leaves out its end, (5, 5) is
  // needed to colour the corner (4, 4).
  C().LineTo(5, 5);  // a diagonal seals the two triangles against a 4-connected fill
  C().Brush().SetColor(clRed);
  C().FloodFill(4, 0, clBlack, fsBorder);
  EXPECT_EQ(bmp->Pixel(0, 4), clWhite);
  EXPECT_EQ(bmp->Pixel(4, 0), clRed);
  EXPECT_EQ(bmp->Pixel(1, 0), clRed);
}

TEST_F(CanvasTest, FloodFillSurfaceAndStartOnBorder) {
  Make(4, 1);
  C().Brush().SetColor(clRed);
  C().FloodFill(0, 0, clWhite, fsBorder);  // start pixel is the border colour: nothing
  EXPECT_EQ(bmp->Pixel(0, 0), clWhite);
  // With fsSurface the colour names what to replace, the reverse of fsBorder, where it names what
  // to stop at.
  C().FloodFill(0, 0, clWhite, fsSurface);
  EXPECT_EQ(Picture(clRed), "####\n");
}

TEST_F(CanvasTest, EllipseOutlineIsClosedForFloodFill) {
  Make(40, 30);
  C().Brush().SetColor(clAqua);
  C().Ellipse(1, 1, 39, 29);
  C().Brush().SetColor(clRed);
  // A gap in the outline would let red run out to the corner, which the checks on (0, 0) and (1,
  // 1) would catch.
  C().FloodFill(20, 15, clBlack, fsBorder);
  EXPECT_EQ(bmp->Pixel(20, 15), clRed);
  EXPECT_EQ(bmp->Pixel(0, 0), clWhite);
  EXPECT_EQ(bmp->Pixel(1, 1), clWhite);    // corner of the box lies outside
  EXPECT_EQ(bmp->Pixel(20, 1), clBlack);   // top of the outline
  EXPECT_EQ(bmp->Pixel(20, 28), clBlack);  // bottom row inside the box
  EXPECT_EQ(bmp->Pixel(20, 29), clWhite);  // bottom edge excluded
  // Right is excluded like Bottom, so column 39 holds no outline.
  for (int y = 0; y < 30; ++y) EXPECT_NE(bmp->Pixel(39, y), clBlack);
}

TEST_F(CanvasTest, EllipseCoversExactlyThePixelsEllipseDraws) {
  // Besides ordinary boxes there are a box one pixel wide, one with no width and one a single row
  // high.
  const TRect cases[] = {{1, 1, 39, 29}, {0, 0, 7, 4}, {3, 2, 4, 9}, {2, 2, 2, 8}, {5, 1, 36, 2}};
  for (const TRect& r : cases) {
    Make(40, 30);
    // The same black as the pen makes outline and inside one shape, which EllipseCovers can be
    // compared with pixel by pixel.
    C().Brush().SetColor(clBlack);
    C().Ellipse(r);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        EXPECT_EQ(bmp->Pixel(x, y) == clBlack, EllipseCovers(r, x, y))
            << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << " at " << x << "," << y;
  }
}

TEST_F(CanvasTest, CheckerBrushPattern) {
  Make(4, 2);
  auto pattern = AllocPatternBitmap(clBtnFace, clBtnHighlight);
  C().Brush().SetBitmap(pattern.get());
  C().FillRect({0, 0, 4, 2});
  const TColor face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight);
  // The second colour falls where x + y is even, the first where it is odd.
  EXPECT_EQ(bmp->Pixel(0, 0), light);
  EXPECT_EQ(bmp->Pixel(1, 0), face);
  EXPECT_EQ(bmp->Pixel(0, 1), face);
  EXPECT_EQ(bmp->Pixel(1, 1), light);
}

TEST_F(CanvasTest, PatternIsAlignedToTheDeviceNotTheOrigin) {
  Make(4, 1);
  auto pattern = AllocPatternBitmap(clBlack, clWhite);
  C().Brush().SetBitmap(pattern.get());
  MoveWindowOrg(C().Handle(), 1, 0);
  C().FillRect({0, 0, 3, 1});  // device pixels 1..3
  // Device pixels 1 and 3 are odd and take black. Were the pattern counted from the moved origin,
  // device pixel 1 would be its start and stay white.
  EXPECT_EQ(Picture(), ".#.#\n");
}

TEST_F(CanvasTest, ClipAndSavedState) {
  Make(4, 1);
  HDC dc = C().Handle();
  int saved = SaveDC(dc);
  // Leaves columns 1 and 2 open, so a fill of the whole width paints just those.
  IntersectClipRect(dc, 1, 0, 3, 1);
  C().Brush().SetColor(clBlack);
  C().FillRect({0, 0, 4, 1});
  EXPECT_EQ(Picture(), ".##.\n");
  // Brings back the clip as it was at SaveDC; the number returned there says which state to go to.
  RestoreDC(dc, saved);
  C().FillRect({0, 0, 4, 1});
  EXPECT_EQ(Picture(), "####\n");
}

TEST_F(CanvasTest, MovedOriginShiftsDrawing) {
  Make(4, 2);
  MoveWindowOrg(C().Handle(), 2, 1);
  C().Pixels(0, 0);
  C().SetPixels(0, 0, clBlack);
  EXPECT_EQ(Picture(), "....\n..#.\n");
  // The clip is given in moved coordinates: device 0 to 4 and 0 to 2, less the shift of 2 and 1.
  EXPECT_EQ(C().ClipRect(), Rect(-2, -1, 2, 1));
}

TEST_F(CanvasTest, DspdxaxPaintsBrushThroughAMonoMask) {
  Make(3, 1);
  TBitmap mask(3, 1);
  mask.SetPixel(0, 0, clBlack);
  mask.SetPixel(1, 0, clWhite);
  mask.SetPixel(2, 0, clBlack);
  // Switched to monochrome after the pixels are set, so the mask is drawn in black and white
  // first.
  mask.SetMonochrome(true);
  C().Brush().SetColor(clRed);
  HDC dc = C().Handle();
  // Text and background colour decide what the mask's black and white become on a colour canvas.
  // Black and white are needed here so that the mask reaches the raster operation unchanged.
  SetTextColor(dc, 0x000000);
  SetBkColor(dc, 0xFFFFFF);
  // The operation computes D ^ (S & (P ^ D)): where the mask is white the brush replaces the
  // pixel, and where it is black the pixel stays.
  BitBlt(dc, 0, 0, 3, 1, mask.Canvas().Handle(), 0, 0, ROP_DSPDxax);
  EXPECT_EQ(Picture(clRed), ".#.\n");
}

TEST_F(CanvasTest, ColourToMonoTransferKeysOnSourceBackground) {
  Make(3, 1);
  TBitmap src(3, 1);
  src.SetPixel(0, 0, clOlive);
  src.SetPixel(1, 0, clRed);
  src.SetPixel(2, 0, clOlive);
  TBitmap mono(3, 1);
  mono.SetMonochrome(true);
  // When colour goes to mono, source pixels equal to the source's background colour become white
  // and the others black. The colour must therefore be set on the source, before the copy.
  SetBkColor(src.Canvas().Handle(), static_cast<COLORREF>(clOlive));
  BitBlt(mono.Canvas().Handle(), 0, 0, 3, 1, src.Canvas().Handle(), 0, 0, SRCCOPY);
  EXPECT_EQ(mono.Pixel(0, 0), clWhite);
  EXPECT_EQ(mono.Pixel(1, 0), clBlack);
  EXPECT_EQ(mono.Pixel(2, 0), clWhite);
}

TEST_F(CanvasTest, DrawingRaisesTheBitmapChange) {
  Make(2, 2);
  int changes = 0;
  // Attached after Make, so the white fill there isn't counted. MoveTo paints nothing and raises
  // nothing, which leaves one change for the fill and one for the line.
  bmp->OnChange = [&](TObject*) { ++changes; };
  C().FillRect({0, 0, 1, 1});
  C().MoveTo(0, 0);
  C().LineTo(1, 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(CanvasTest, UnboundCanvasRefusesToDraw) {
  TCanvas canvas;
  EXPECT_THROW(canvas.FillRect({0, 0, 1, 1}), Exception);
}

TEST_F(CanvasTest, WidePenLine) {
  Make(5, 5);
  C().Pen().SetWidth(3);
  C().MoveTo(1, 2);
  // Width 3 covers rows 1 to 3. The line proper has x 1 and 2, and the wide pen adds one pixel at
  // either end, giving 0 to 3.
  C().LineTo(3, 2);
  EXPECT_EQ(Picture(), ".....\n####.\n####.\n####.\n.....\n");
  EXPECT_EQ(bmp->Pixel(0, 1), clBlack);
  EXPECT_EQ(bmp->Pixel(3, 2), clBlack);
  EXPECT_EQ(bmp->Pixel(4, 2), clWhite);
}

}  // namespace
}  // namespace platform
