// Glyph strips cut into state images: cell counts, the cell each state shows, the derived disabled images,
// change notification and the centred drawing.
#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "controls/ButtonGlyph.h"

namespace controls {
namespace {

using namespace platform;
using testing::Paper;
using testing::SolidStrip;

TEST(ButtonGlyphTest, NumGlyphsFollowsTheStripShape) {
  struct Case {
    int Width, Height;
    TNumGlyphs Expected;
  };
  // A width that is a whole multiple of the height gives the count: 72 / 18 = 4. A multiple above
  // four falls back to one, as 90 / 18 = 5 does. With a remainder, as for 100 x 18, or a height of
  // zero, the earlier count stays.
  const Case cases[] = {{72, 18, 4}, {36, 18, 2}, {54, 18, 3}, {18, 18, 1}, {100, 18, 3}, {90, 18, 1}, {36, 0, 3}};
  for (const Case& c : cases) {
    TDAKButtonGlyph glyph;
    // Starts from a count other than one, so that a strip which leaves the count alone can be told
    // from one which resets it.
    glyph.SetNumGlyphs(3);
    TBitmap strip(c.Width, c.Height);
    glyph.SetGlyph(&strip);
    EXPECT_EQ(glyph.NumGlyphs(), c.Expected) << c.Width << "x" << c.Height;
  }
}

TEST(ButtonGlyphTest, ChangesAreAnnouncedAndTakeTheStripsTransparentColour) {
  TDAKButtonGlyph glyph;
  int changes = 0;
  TObject* sender = nullptr;
  glyph.OnChange = [&](TObject* s) {
    ++changes;
    sender = s;
  };
  auto strip = SolidStrip(10, {clRed, clBlue});
  // The bottom left pixel of the strip supplies the transparent colour, so changing it to teal
  // must show in TransparentColor.
  strip->SetPixel(0, 9, clTeal);
  glyph.SetGlyph(strip.get());
  // Setting a strip may announce more than one change, so only a lower bound is checked here. The
  // later counts are exact.
  EXPECT_GE(changes, 1);
  EXPECT_EQ(sender, &glyph);
  EXPECT_EQ(glyph.TransparentColor(), clTeal);
  EXPECT_EQ(glyph.NumGlyphs(), 2);

  changes = 0;
  glyph.SetNumGlyphs(2);  // unchanged
  glyph.SetNumGlyphs(0);  // refused
  EXPECT_EQ(changes, 0);
  glyph.SetNumGlyphs(1);
  EXPECT_EQ(changes, 1);

  // Drawing on the strip remakes the images.
  EXPECT_GE(glyph.CreateButtonGlyph(bsUp), 0);
  changes = 0;
  // Reading a pixel must not count as a change. Of these two calls only the write may announce
  // one, hence exactly one below.
  glyph.Glyph().Canvas().Pixels(0, 0);
  glyph.Glyph().Canvas().SetPixels(1, 1, clLime);
  EXPECT_EQ(changes, 1);
  // An index of -1 marks a state without an image. The glyph also lets go of its list, so a slot
  // number or list pointer taken before the drawing must not be used after it.
  EXPECT_EQ(glyph.Indexes()[bsUp], -1);
  EXPECT_EQ(glyph.GlyphList(), nullptr);
}

TEST(ButtonGlyphTest, EmptyStripsGiveNoImageAndDrawNothing) {
  TDAKButtonGlyph glyph;
  EXPECT_EQ(glyph.CreateButtonGlyph(bsUp), -1);
  EXPECT_EQ(glyph.CreateButtonGlyph(bsDisabled), -1);
  auto paper = Paper(8, 8, clFuchsia);
  glyph.Draw(paper->Canvas(), Rect(0, 0, 8, 8), bsUp, false, false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(paper->Pixel(x, y), clFuchsia);
  // Asking for images of an empty strip must not create a list in the cache. The cache is not
  // owned by this glyph, so the count of zero also needs the glyphs of earlier tests to have given
  // up their lists.
  EXPECT_EQ(DAKGlyphCache()->Count(), 0);
}

// The colour each state draws for strips of one to four cells red, yellow, lime, aqua.
TEST(ButtonGlyphTest, EachStateShowsItsCellOrTheUpCell) {
  struct Case {
    int Cells;
    TButtonState State;
    TColor Expected;
  };
  // Down takes the third cell and exclusive the fourth, and a strip too short for the state falls
  // back to the first. With three cells, down is lime but exclusive is red. Yellow is never
  // expected, because the second cell belongs to the disabled state.
  const Case cases[] = {
      {1, bsUp, clRed},    {1, bsDown, clRed},       {1, bsExclusive, clRed}, {2, bsUp, clRed},
      {2, bsDown, clRed},  {2, bsExclusive, clRed},  {3, bsDown, clLime},     {3, bsExclusive, clRed},
      {4, bsDown, clLime}, {4, bsExclusive, clAqua},
  };
  const TColor all[] = {clRed, clYellow, clLime, clAqua};
  for (const Case& c : cases) {
    std::unique_ptr<TBitmap> strip;
    switch (c.Cells) {
      case 1:
        strip = SolidStrip(6, {all[0]});
        break;
      case 2:
        strip = SolidStrip(6, {all[0], all[1]});
        break;
      case 3:
        strip = SolidStrip(6, {all[0], all[1], all[2]});
        break;
      default:
        strip = SolidStrip(6, {all[0], all[1], all[2], all[3]});
        break;
    }
    TDAKButtonGlyph glyph;
    glyph.SetGlyph(strip.get());
    ASSERT_EQ(glyph.NumGlyphs(), c.Cells);
    auto paper = Paper(6, 6, clFuchsia);
    glyph.Draw(paper->Canvas(), Rect(0, 0, 6, 6), c.State, false, false);
    // Cell and target are both 6 x 6, so centring adds no offset and paper coordinates equal cell
    // coordinates.
    EXPECT_EQ(paper->Pixel(3, 3), c.Expected) << c.Cells << " cells, state " << int(c.State);
    EXPECT_EQ(paper->Pixel(0, 5), clFuchsia) << "transparent corner";
  }
}

TEST(ButtonGlyphTest, UpImagesAreMadeOnceAndTheStripGoesDormant) {
  TDAKButtonGlyph glyph;
  auto strip = SolidStrip(6, {clRed, clBlue, clLime});
  glyph.SetGlyph(strip.get());
  const int up = glyph.CreateButtonGlyph(bsUp);
  // Making the first image puts the strip to sleep. The third cell is still available afterwards,
  // as the request for the down image shows.
  EXPECT_TRUE(glyph.Glyph().IsDormant());
  EXPECT_EQ(glyph.CreateButtonGlyph(bsUp), up);
  const int down = glyph.CreateButtonGlyph(bsDown);
  EXPECT_NE(down, up);
  EXPECT_EQ(glyph.CreateButtonGlyph(bsDown), down);
  // Four requests for two states leave two images, so the repeated ones were answered from the
  // stored slots.
  EXPECT_EQ(glyph.GlyphList()->UsedCount(), 2);
}

TEST(ButtonGlyphTest, AColourSetOnTheStripIsTheMask) {
  TDAKButtonGlyph glyph;
  auto strip = SolidStrip(6, {clRed});
  strip->SetPixel(2, 2, clBlue);
  // A transparent colour set explicitly takes precedence over the bottom left pixel, so blue is
  // masked and the olive corner is not.
  strip->SetTransparentColor(clBlue);
  glyph.SetGlyph(strip.get());
  const int up = glyph.CreateButtonGlyph(bsUp);
  EXPECT_TRUE(glyph.GlyphList()->Masked(up, 2, 2));
  EXPECT_FALSE(glyph.GlyphList()->Masked(up, 0, 5));  // olive is an ordinary colour now
}

// A 6 x 6 single-cell strip: white with a black 2 x 2 block at (2, 2) and an olive corner.
std::unique_ptr<TBitmap> BlockStrip() {
  auto strip = SolidStrip(6, {clWhite});
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) strip->SetPixel(x, y, clBlack);
  return strip;
}

TEST(ButtonGlyphTest, OneCellDisabledImageIsTheEtchedSilhouetteOfTheBlackPixels) {
  TDAKButtonGlyph glyph;
  glyph.SetFaceColor(clSilver);
  auto strip = BlockStrip();
  glyph.SetGlyph(strip.get());
  const int slot = glyph.CreateButtonGlyph(bsDisabled, clNavy, clYellow);
  const TDAKGlyphList& list = *glyph.GlyphList();
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool shadow = x >= 2 && x < 4 && y >= 2 && y < 4;
      // The highlight is the same block moved one pixel right and down, with the shadow drawn over
      // it. At (3, 3) the two overlap and the shadow wins, which leaves 4 shadow pixels, 3
      // highlight pixels and 29 masked ones.
      const bool highlight = !shadow && x >= 3 && x < 5 && y >= 3 && y < 5;
      if (shadow) {
        EXPECT_EQ(list.ImagePixel(slot, x, y), clNavy) << x << "," << y;
      }
      if (highlight) {
        EXPECT_EQ(list.ImagePixel(slot, x, y), clYellow) << x << "," << y;
      }
      // The face around the silhouette is the image's transparent colour.
      EXPECT_EQ(list.Masked(slot, x, y), !shadow && !highlight) << x << "," << y;
    }
  }
}

TEST(ButtonGlyphTest, OneBitStripsGiveTheSameSilhouette) {
  TDAKButtonGlyph colour, mono;
  auto strip = BlockStrip();
  strip->SetPixel(0, 5, clWhite);  // one bit has no olive
  colour.SetGlyph(strip.get());
  strip->SetPixelFormat(pf1bit);
  mono.SetGlyph(strip.get());
  // Each glyph is read through its own slot number, as nothing promises that the two numbers are
  // equal.
  const int a = colour.CreateButtonGlyph(bsDisabled), b = mono.CreateButtonGlyph(bsDisabled);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(colour.GlyphList()->Masked(a, x, y), mono.GlyphList()->Masked(b, x, y)) << x << "," << y;
      // Colours are compared only where the image is visible. What lies under the mask does not
      // matter to the drawing.
      if (!colour.GlyphList()->Masked(a, x, y)) {
        EXPECT_EQ(colour.GlyphList()->ImagePixel(a, x, y), mono.GlyphList()->ImagePixel(b, x, y));
      }
    }
}

TEST(ButtonGlyphTest, OwnDisabledCellIsRecolouredByTheStripsKeys) {
  // Cell 1 holds a white, a grey, a red and olive pixels.
  auto strip = SolidStrip(4, {clRed, clOlive});
  // Cells are 4 pixels wide, so x = 4, 5 and 6 in the strip are x = 0, 1 and 2 of cell 1, the
  // coordinates used for the image below.
  strip->SetPixel(4, 0, clWhite);
  strip->SetPixel(5, 0, clGray);
  strip->SetPixel(6, 0, clRed);
  TDAKButtonGlyph glyph;
  glyph.SetFaceColor(clSilver);
  glyph.SetGlyph(strip.get());
  ASSERT_EQ(glyph.NumGlyphs(), 2);
  int slot = glyph.CreateButtonGlyph(bsDisabled, clNavy, clYellow);
  // This pointer is used again after the second request, so the test also relies on the glyph
  // keeping its list between the two.
  const TDAKGlyphList* list = glyph.GlyphList();
  // White takes the highlight colour, grey the shadow colour and olive the face colour. Any other
  // colour, like the red here, is kept and stays visible.
  EXPECT_EQ(list->ImagePixel(slot, 0, 0), clYellow);
  EXPECT_EQ(list->ImagePixel(slot, 1, 0), clNavy);
  EXPECT_EQ(list->ImagePixel(slot, 2, 0), clRed);
  EXPECT_FALSE(list->Masked(slot, 2, 0));
  EXPECT_TRUE(list->Masked(slot, 3, 3));  // olive became the face, the image's transparent colour

  // Made anew on every request, in the same slot; a highlight of grey is not then taken for a grey key.
  slot = glyph.CreateButtonGlyph(bsDisabled, clMaroon, clGray);
  EXPECT_EQ(list->UsedCount(), 1);
  // Replacing the keys one after another on the same pixels would turn this white pixel grey and
  // then maroon. Grey here shows that both keys are matched against the original cell.
  EXPECT_EQ(list->ImagePixel(slot, 0, 0), clGray);
  EXPECT_EQ(list->ImagePixel(slot, 1, 0), clMaroon);
}

TEST(ButtonGlyphTest, CentredDrawShiftsOnlyWhenDownWithTheFlags) {
  struct Case {
    TButtonState State;
    bool Right, Down;
    TPoint At;
  };
  // The centred position is (21 - 16) div 2 = 2 on both axes. In the down state the first flag
  // adds one to x and the second one to y, each by itself. Up and exclusive ignore both flags.
  const Case cases[] = {{bsUp, true, true, {2, 2}},
                        {bsDown, true, true, {3, 3}},
                        {bsDown, true, false, {3, 2}},
                        {bsDown, false, false, {2, 2}},
                        {bsExclusive, true, true, {2, 2}}};
  auto strip = SolidStrip(16, {clRed});
  for (const Case& c : cases) {
    TDAKButtonGlyph glyph;
    glyph.SetGlyph(strip.get());
    auto paper = Paper(21, 21, clFuchsia);
    glyph.Draw(paper->Canvas(), Rect(0, 0, 21, 21), c.State, c.Right, c.Down);
    EXPECT_EQ(paper->Pixel(c.At.X, c.At.Y), clRed) << int(c.State);
    // The paper colour directly left of and above the first red pixel fixes the origin exactly; a
    // larger or shifted image would show here.
    EXPECT_EQ(paper->Pixel(c.At.X - 1, c.At.Y), clFuchsia);
    EXPECT_EQ(paper->Pixel(c.At.X, c.At.Y - 1), clFuchsia);
    // The last column is tested one row above the bottom. With the furthest shift, 3 + 16 = 19 is
    // still on the 21 pixel paper.
    EXPECT_EQ(paper->Pixel(c.At.X + 15, c.At.Y + 14), clRed);
    EXPECT_EQ(paper->Pixel(c.At.X + 16, c.At.Y), clFuchsia);
    EXPECT_EQ(paper->Pixel(c.At.X, c.At.Y + 15), clFuchsia);  // the olive corner lets the paper through
  }
}

}  // namespace
}  // namespace controls
