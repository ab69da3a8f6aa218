// The speed button: its raised and flat looks, the hot state from the input driver, glyph cells and
// layout, groups with AllowAllUp, clicks on release, and streaming defaults.
#include <gtest/gtest.h>

#include <memory>

#include "ui/drawing/TextLayout.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Buttons.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/Streaming.h"

namespace platform {
namespace {

TColor Sys(TColor c) { return ColorToRGB(c); }

class SpeedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 120, 60);
    form->SetColor(clBlack);
    a = Make(10, 10);
    b = Make(40, 10);
    form->ShowForm();
    Application().ProcessMessages();
  }
  void TearDown() override {
    form.reset();
    Application().Reset();
  }
  TSpeedButton* Make(int left, int top) {
    auto* button = new TSpeedButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(left, top, 23, 22);
    button->OnClick = [this, button](TObject*) { clicks.push_back(button); };
    return button;
  }
  // A pixel of the button in its own coordinates.
  TColor At(const TSpeedButton* button, int x, int y) const {
    return form->Surface()->Pixel(button->Left() + x, button->Top() + y);
  }
  void Paint() { Application().ProcessMessages(); }
  std::unique_ptr<TForm> form;
  TSpeedButton* a = nullptr;
  TSpeedButton* b = nullptr;
  std::vector<TSpeedButton*> clicks;
};

TEST_F(SpeedButtonTest, RaisedButtonHasASoftEdgeAndSinksWhilePressed) {
  const struct {
    int x, y;
    TColor up, pressed;
  } cases[] = {
      {0, 0, clBtnHighlight, cl3DDkShadow},  {21, 0, clBtnHighlight, cl3DDkShadow},
      {22, 0, cl3DDkShadow, clBtnHighlight}, {0, 21, cl3DDkShadow, clBtnHighlight},
      {1, 1, cl3DLight, clBtnShadow},        {21, 20, clBtnShadow, cl3DLight},
      {10, 10, clBtnFace, clBtnFace},
  };
  for (const auto& c : cases) EXPECT_EQ(At(a, c.x, c.y), Sys(c.up)) << c.x << "," << c.y;
  TInputDriver in(*form);
  in.MoveTo(20, 20);
  in.Press();
  EXPECT_EQ(a->State(), bsDown);
  for (const auto& c : cases) EXPECT_EQ(At(a, c.x, c.y), Sys(c.pressed)) << c.x << "," << c.y;
  in.Release();
  EXPECT_EQ(a->State(), bsUp);
  EXPECT_EQ(At(a, 0, 0), Sys(clBtnHighlight));
  EXPECT_EQ(clicks, (std::vector<TSpeedButton*>{a}));
  EXPECT_FALSE(a->MouseInControl());  // only flat buttons turn hot
}

TEST_F(SpeedButtonTest, FlatButtonShowsAnEdgeOnlyWhileHotOrDown) {
  a->SetFlat(true);
  a->SetTransparent(false);
  a->SetColor(clRed);
  Paint();
  for (TPoint p : {TPoint{0, 0}, TPoint{22, 21}, TPoint{11, 11}}) EXPECT_EQ(At(a, p.X, p.Y), clRed);
  TInputDriver in(*form);
  in.MoveTo(20, 20);
  EXPECT_TRUE(a->MouseInControl());
  EXPECT_EQ(At(a, 0, 0), Sys(clBtnHighlight));
  EXPECT_EQ(At(a, 22, 21), Sys(clBtnShadow));
  EXPECT_EQ(At(a, 11, 11), Sys(clBtnFace));  // the edge's middle is the face colour
  in.Press();
  EXPECT_EQ(At(a, 0, 0), Sys(clBtnShadow));
  EXPECT_EQ(At(a, 22, 21), Sys(clBtnHighlight));
  in.Release();
  in.MoveTo(100, 50);
  EXPECT_FALSE(a->MouseInControl());
  EXPECT_EQ(At(a, 0, 0), clRed);
  // Transparent and idle: nothing is drawn over the parent.
  a->SetTransparent(true);
  Paint();
  EXPECT_EQ(At(a, 0, 0), clBlack);
  EXPECT_EQ(At(a, 11, 11), clBlack);
}

TEST_F(SpeedButtonTest, ButtonThatStaysDownShowsTheCheckerUnlessFlatAndHot) {
  a->SetFlat(true);
  a->SetGroupIndex(1);
  a->SetDown(true);
  EXPECT_EQ(a->State(), bsExclusive);
  Paint();
  // The pattern is aligned to the window: even x + y takes the highlight colour.
  EXPECT_EQ(At(a, 1, 1), Sys(clBtnHighlight));
  EXPECT_EQ(At(a, 2, 1), Sys(clBtnFace));
  EXPECT_EQ(At(a, 0, 0), Sys(clBtnShadow));  // sunken edge
  TInputDriver in(*form);
  in.MoveTo(20, 20);  // hot: no checker, and a transparent face lets the parent show
  EXPECT_EQ(At(a, 1, 1), clBlack);
  EXPECT_EQ(At(a, 2, 1), clBlack);
  EXPECT_EQ(At(a, 0, 0), Sys(clBtnShadow));
  a->SetFlat(false);
  Paint();
  EXPECT_EQ(At(a, 2, 2), Sys(clBtnHighlight));
  EXPECT_EQ(At(a, 3, 2), Sys(clBtnFace));
}

TEST_F(SpeedButtonTest, GroupsKeepOneButtonDown) {
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  TInputDriver in(*form);
  in.Click(20, 20);
  EXPECT_TRUE(a->Down());
  in.Click(50, 20);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(a->State(), bsUp);
  in.Click(50, 20);  // without AllowAllUp a down button cannot be raised
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);  // told to the whole group
  EXPECT_TRUE(a->AllowAllUp());
  in.Click(50, 20);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(clicks, (std::vector<TSpeedButton*>{a, b, b, b}));
  TSpeedButton* loose = Make(70, 10);
  loose->SetDown(true);  // no group: ignored
  EXPECT_FALSE(loose->Down());
}

TEST_F(SpeedButtonTest, ReleaseClicksInsideAndOnTheRowBelow) {
  TInputDriver in(*form);
  in.MoveTo(15, 15);
  in.Press();
  in.MoveTo(100, 50);
  EXPECT_EQ(a->State(), bsUp);  // tracking shows the button raised while the mouse is away
  in.MoveTo(15, 15);
  EXPECT_EQ(a->State(), bsDown);
  in.MoveTo(100, 50);
  in.Release();
  EXPECT_TRUE(clicks.empty());
  in.MoveTo(15, 15);
  in.Press();
  in.MoveTo(15, 10 + 22);  // y equal to the height
  in.Release();
  EXPECT_EQ(clicks, (std::vector<TSpeedButton*>{a}));
}

TEST_F(SpeedButtonTest, GlyphStripWidthSetsTheNumberOfCells) {
  const struct {
    int width, height, want;
  } cases[] = {{72, 18, 4}, {36, 18, 2}, {100, 18, 2}, {90, 18, 1}, {18, 18, 1}};
  a->SetNumGlyphs(2);
  for (const auto& c : cases) {
    TBitmap strip(c.width, c.height);
    a->SetGlyph(&strip);
    EXPECT_EQ(a->NumGlyphs(), c.want) << c.width;
  }
  a->SetNumGlyphs(9);
  EXPECT_EQ(a->NumGlyphs(), 4);
  a->SetNumGlyphs(0);
  EXPECT_EQ(a->NumGlyphs(), 1);
}

TEST_F(SpeedButtonTest, GlyphCellsFollowTheStateAndDownShiftsByOne) {
  // Two 8 x 8 cells on an olive background: cell 0 has a blue dot at (3, 3), cell 1 a white and a grey dot.
  TBitmap strip(16, 8);
  strip.Canvas().Brush().SetColor(clOlive);
  strip.Canvas().FillRect({0, 0, 16, 8});
  strip.SetPixel(3, 3, clBlue);
  strip.SetPixel(8 + 3, 3, clWhite);
  strip.SetPixel(8 + 4, 3, clGray);
  a->SetFlat(true);
  a->SetTransparent(false);
  a->SetColor(clRed);
  a->SetGlyph(&strip);
  Paint();
  // Flat content is inside a one-pixel border: 21 x 20, so the glyph sits at (1 + 7, 1 + 6).
  EXPECT_EQ(At(a, 8 + 3, 7 + 3), clBlue);
  EXPECT_EQ(At(a, 8, 7), Sys(clBtnFace));  // opaque drawing fills masked pixels with the face colour
  a->SetTransparent(true);
  Paint();
  EXPECT_EQ(At(a, 8, 7), clBlack);
  EXPECT_EQ(At(a, 8 + 3, 7 + 3), clBlue);
  TInputDriver in(*form);
  in.MoveTo(15, 15);
  in.Press();
  EXPECT_EQ(At(a, 9 + 3, 8 + 3), clBlue);  // cell 0 again, one pixel further
  in.Release();
  a->SetEnabled(false);
  Paint();
  EXPECT_EQ(a->State(), bsDisabled);
  EXPECT_EQ(At(a, 8 + 3, 7 + 3), Sys(clBtnHighlight));
  EXPECT_EQ(At(a, 8 + 4, 7 + 3), Sys(clBtnShadow));
  EXPECT_EQ(At(a, 8, 7), clBlack);  // the background of the disabled cell stays transparent
}

TEST_F(SpeedButtonTest, SingleCellGlyphIsEtchedWhenDisabled) {
  TBitmap strip(8, 8);
  strip.Canvas().Brush().SetColor(clOlive);
  strip.Canvas().FillRect({0, 0, 8, 8});
  strip.SetPixel(2, 2, clBlack);
  a->SetFlat(true);
  a->SetGlyph(&strip);
  a->SetEnabled(false);
  Paint();
  EXPECT_EQ(At(a, 8 + 2, 7 + 2), Sys(clBtnShadow));
  EXPECT_EQ(At(a, 8 + 3, 7 + 3), Sys(clBtnHighlight));
  EXPECT_EQ(At(a, 8 + 4, 7 + 4), clBlack);  // transparent: the parent shows
}

TEST_F(SpeedButtonTest, DisabledCaptionIsEtchedInHighlightUnderShadow) {
  a->SetFlat(true);
  a->SetTransparent(false);
  a->SetColor(clRed);
  b->Hide();
  a->SetBounds(10, 10, 60, 22);
  a->SetCaption("HH");
  a->SetEnabled(false);
  Paint();
  int shadow = 0, highlight = 0, shadowOverHighlight = 0;
  for (int y = 0; y < 22; ++y) {
    for (int x = 0; x < 60; ++x) {
      const TColor c = At(a, x, y);
      shadow += c == Sys(clBtnShadow);
      highlight += c == Sys(clBtnHighlight);
      // Every highlight pixel sits one down and right of a shadow stroke or of the shadow's gap.
      if (c == Sys(clBtnShadow) && At(a, x + 1, y + 1) == Sys(clBtnHighlight)) ++shadowOverHighlight;
    }
  }
  EXPECT_GT(shadow, 0);
  EXPECT_GT(highlight, 0);
  EXPECT_GT(shadowOverHighlight, 0);
  a->SetEnabled(true);
  Paint();
  int black = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 60; ++x) black += At(a, x, y) == clBlack;
  EXPECT_EQ(black, shadow);  // enabled, the same strokes in the font colour
}

TEST(ButtonLayoutTest, GlyphPlacesFollowLayoutMarginAndMirroring) {
  TBitmap surface(100, 40);
  TCanvas& canvas = surface.Canvas();
  const TRect client{0, 0, 80, 24};
  const struct {
    TButtonLayout layout;
    int margin;
    uint32_t flags;
    TPoint want;
  } cases[] = {
      {blGlyphLeft, -1, 0, {32, 4}}, {blGlyphLeft, 5, 0, {5, 4}},    {blGlyphRight, 5, 0, {59, 4}},
      {blGlyphTop, 2, 0, {32, 2}},   {blGlyphBottom, 2, 0, {32, 6}}, {blGlyphLeft, 5, DT_RIGHT, {59, 4}},
  };
  for (const auto& c : cases) {
    TPoint glyph;
    TRect text;
    CalcButtonLayout(canvas, client, {1, 1}, "", c.layout, c.margin, 4, {16, 16}, glyph, text, c.flags, false);
    EXPECT_EQ(glyph, (TPoint{c.want.X + 1, c.want.Y + 1})) << int(c.layout) << " " << c.margin;
    EXPECT_TRUE(IsRectEmpty(text));
  }
}

TEST(ButtonLayoutTest, MarginAndSpacingShareTheFreeSpaceInThirds) {
  TBitmap surface(100, 40);
  TCanvas& canvas = surface.Canvas();
  const int tw = canvas.TextWidth("Open"), th = canvas.TextHeight("Open");
  TPoint glyph;
  TRect text;
  CalcButtonLayout(canvas, {0, 0, 80, 24}, {}, "Open", blGlyphLeft, -1, -1, {16, 16}, glyph, text, 0, false);
  const int third = (80 - (16 + tw)) / 3;
  EXPECT_EQ(glyph, (TPoint{third, 4}));
  EXPECT_EQ(text, (TRect{third + 16 + third, (24 - th + 1) / 2, third + 16 + third + tw, (24 - th + 1) / 2 + th}));
}

TEST_F(SpeedButtonTest, StreamingWritesOnlyWhatDiffersFromTheDefaults) {
  a->SetName("SpeedButton1");
  std::string text = WriteComponent(*a);
  for (const char* name :
       {"Flat", "Transparent", "Margin", "Spacing", "Layout", "NumGlyphs", "GroupIndex", "Down", "AllowAllUp", "Color"})
    EXPECT_EQ(text.find(std::string(name) + " ="), std::string::npos) << name << "\n" << text;
  a->SetFlat(true);
  a->SetTransparent(false);
  a->SetLayout(blGlyphTop);
  a->SetMargin(2);
  a->SetGroupIndex(3);
  a->SetDown(true);
  text = WriteComponent(*a);
  TSpeedButton back(nullptr);
  ReadComponent(back, text, "inline");
  EXPECT_TRUE(back.Flat());
  EXPECT_FALSE(back.Transparent());
  EXPECT_EQ(back.Layout(), blGlyphTop);
  EXPECT_EQ(back.Margin(), 2);
  EXPECT_EQ(back.GroupIndex(), 3);
  EXPECT_TRUE(back.Down());
  EXPECT_EQ(back.Spacing(), 4);
  EXPECT_EQ(back.Width(), 23);
  EXPECT_EQ(back.Color(), clBtnFace);
}

}  // namespace
}  // namespace platform
