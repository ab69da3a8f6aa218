// The styled speed button: borderless painting, the hot glyph, the checker of a latched button, the
// drop-down menu and its placement, and the platform's painting for the other looks.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "GlyphTestSupport.h"
#include "controls/GlyphResources.h"
#include "controls/SpeedButton.h"

namespace controls {
namespace {

using namespace platform;
using testing::ButtonFormTest;
using testing::SolidStrip;

// Shows a styled speed button on a form and checks it by reading back painted pixels, invalidation
// counts and the popup menu's point. The fixture starts from the borderless look with a solid red
// glyph on an opaque silver face, so colour alone tells glyph, face and checker apart. Tests
// change the button first, then call Show and move the mouse, and compare what was painted before
// and after. The last test works without the fixture and saves each look as a picture for a person
// to look at.
constexpr int kLeft = 10, kTop = 10, kWidth = 60, kHeight = 24;

class SpeedButtonTest : public ButtonFormTest {
 protected:
  TQORSpeedButton* button = nullptr;
  // Single pictures, 12 pixels square, in colours the silver face does not contain. They are
  // members so that they outlive the tests' use of them, and a test can hand the same one over
  // again.
  std::unique_ptr<TBitmap> red = SolidStrip(12, {clRed}), blue = SolidStrip(12, {clBlue});
  void SetUp() override {
    ButtonFormTest::SetUp();
    button = Add<TQORSpeedButton>(kLeft, kTop, kWidth, kHeight);
    button->SetFlat(true);
    button->SetFlatStyle(bfsBorderless);
    // With a transparent button the background would show through, and the edge checks could not
    // count on silver.
    button->SetTransparent(false);
    button->SetColor(clSilver);
    button->SetGlyph(red.get());
  }
  // Takes coordinates relative to the button, so that (0, 0) is its top-left corner wherever it
  // stands on the form.
  TColor Px(int x, int y) const { return At(kLeft + x, kTop + y); }
  // The glyph's top-left on the form: the first red (or blue) pixel of the button.
  TPoint GlyphAt(TColor colour) const {
    // Goes row by row from the top. As the glyph is one solid rectangle, the first match is its
    // top-left corner; without a match the result is (-1, -1), which tests use to see that a glyph
    // is not shown.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Px(x, y) == colour) return {x, y};
    return {-1, -1};
  }
  // Looks at the outermost ring of pixels only, where a frame would be drawn. The glyph and the
  // inside of the face do not matter.
  bool EdgesAre(TColor colour) const {
    for (int x = 0; x < kWidth; ++x)
      if (Px(x, 0) != colour || Px(x, kHeight - 1) != colour) return false;
    for (int y = 0; y < kHeight; ++y)
      if (Px(0, y) != colour || Px(kWidth - 1, y) != colour) return false;
    return true;
  }
  // The button is given the new menu only after the old one has been destroyed by the assignment,
  // so a second call depends on the button having forgotten the first.
  TPopupMenu& Menu(int items = 2) {
    menu = std::make_unique<TPopupMenu>(nullptr);
    for (int i = 0; i < items; ++i) menu->Items().Add(new TMenuItem(menu.get()));
    button->SetDropDownMenu(menu.get());
    return *menu;
  }
  std::unique_ptr<TPopupMenu> menu;
};

TEST_F(SpeedButtonTest, BorderlessIsAPlainFaceWithoutAFrameInEveryState) {
  Show();
  EXPECT_TRUE(EdgesAre(clSilver));
  const TPoint idle = GlyphAt(clRed);
  // Across, (60 - 12) / 2 = 24. Down, (24 - 12 + 1) / 2 = 6 in whole numbers.
  EXPECT_EQ(idle, Point((kWidth - 12) / 2, (kHeight - 12 + 1) / 2));
  input->MoveTo(kLeft + 5, kTop + 5);
  EXPECT_TRUE(EdgesAre(clSilver));
  EXPECT_EQ(GlyphAt(clRed), idle);
  input->Press();
  EXPECT_TRUE(EdgesAre(clSilver));
  // A pressed button moves its glyph one pixel right and down, here to (25, 7). With no frame to
  // sink in, this shift is what shows the press.
  EXPECT_EQ(GlyphAt(clRed), Point(idle.X + 1, idle.Y + 1));
  input->Release();
  EXPECT_EQ(GlyphAt(clRed), idle);
}

TEST_F(SpeedButtonTest, HotGlyphShowsWhileHotOrDown) {
  button->SetHotGlyph(blue.get());
  Show();
  EXPECT_EQ(GlyphAt(clBlue).X, -1);
  input->MoveTo(kLeft + 5, kTop + 5);
  EXPECT_NE(GlyphAt(clBlue).X, -1);
  EXPECT_EQ(GlyphAt(clRed).X, -1);
  input->MoveTo(200, 150);
  EXPECT_EQ(GlyphAt(clBlue).X, -1);
  EXPECT_NE(GlyphAt(clRed).X, -1);
}

TEST_F(SpeedButtonTest, SettingTheHotGlyphAwayFromTheMouseDoesNotRepaint) {
  Show();
  const int before = button->InvalidateCount();
  button->SetHotGlyph(blue.get());
  button->SetNumHotGlyphs(2);
  EXPECT_EQ(button->InvalidateCount(), before);
  input->MoveTo(kLeft + 5, kTop + 5);
  // Taken after the mouse has moved in, since becoming hot may invalidate the button by itself.
  // What is added from here on comes from the new hot glyph.
  const int hot = button->InvalidateCount();
  button->SetHotGlyph(red.get());
  EXPECT_GT(button->InvalidateCount(), hot);
  button->SetNumHotGlyphs(9);
  EXPECT_EQ(button->GetNumHotGlyphs(), 4);
}

TEST_F(SpeedButtonTest, LatchedButtonShowsTheCheckerUntilTheMouseIsOver) {
  // A speed button stays down only as a member of a group. With a group index of 0, SetDown would
  // have no effect.
  button->SetGroupIndex(1);
  button->SetDown(true);
  Show();
  // Painted pixels are plain RGB values, so the system colours have to be converted before they
  // can be compared with them.
  const TColor face = ColorToRGB(clBtnFace), highlight = ColorToRGB(clBtnHighlight);
  // Pixels with an even x + y on the surface take the highlight, the others the face.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(Px(x, y), ((kLeft + x + kTop + y) % 2 == 0) ? highlight : face) << x << "," << y;
  // A latched button shifts its glyph as a pressed one does, from (24, 6) to (25, 7), though no
  // mouse button is held.
  EXPECT_EQ(GlyphAt(clRed), Point((kWidth - 12) / 2 + 1, (kHeight - 12 + 1) / 2 + 1));
  input->MoveTo(kLeft + 5, kTop + 5);
  EXPECT_TRUE(EdgesAre(clSilver));
}

TEST_F(SpeedButtonTest, OtherLooksPaintAsThePlatformsSpeedButton) {
  // The plus turns each lambda into a function pointer. Without it the two would have different
  // types and could not stand in one list.
  for (auto setup : {+[](TSpeedButton& b) { b.SetFlat(false); }, +[](TSpeedButton& b) { b.SetFlat(true); }}) {
    // The platform's own button stands at the same x on the same form, lower down, so both are
    // painted by the same Show and can be compared pixel by pixel.
    auto* plain = Add<TSpeedButton>(kLeft, 100, kWidth, kHeight);
    plain->SetTransparent(false);
    plain->SetColor(clSilver);
    plain->SetGlyph(red.get());
    setup(*plain);
    setup(*button);
    // In the first pass the button is raised and keeps the borderless style, which must have no
    // effect then. In the second it is flat with the standard style.
    button->SetFlatStyle(button->Flat() ? bfsStandard : bfsBorderless);  // either is the platform's look
    Show();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Px(x, y), At(kLeft + x, 100 + y)) << x << "," << y;
    // Makes room for the next pass, which puts a new button in the same place.
    delete plain;
  }
}

TEST_F(SpeedButtonTest, BorderlessPressOpensTheMenuAndEndsThePress) {
  TPopupMenu& m = Menu();
  int clicks = 0;
  bool openWhileShown = false;
  button->OnClick = [&](TObject*) { ++clicks; };
  Application().PopupMenuLoop = [&](TPopupMenu&, TPoint) { openWhileShown = button->MenuOpen(); };
  Show();
  input->Click(kLeft + 5, kTop + 5);
  EXPECT_EQ(m.PopupCount, 1);
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(button->MenuOpen());
  EXPECT_EQ(clicks, 1);  // the press ended as the menu closed
  EXPECT_EQ(Application().Capture(), nullptr);
  // The button's lower left corner: (10, 10 + 24).
  EXPECT_EQ(m.PopupPoint, Point(kLeft, kTop + kHeight));
}

TEST_F(SpeedButtonTest, StandardLookNeverOpensOnPressButDirectCallsDo) {
  TPopupMenu& m = Menu();
  button->SetFlatStyle(bfsStandard);
  Show();
  input->Click(kLeft + 5, kTop + 5);
  EXPECT_EQ(m.PopupCount, 0);
  button->DoDropDownMenu();
  // No messages are processed before this check, so the menu has to open within the call itself.
  EXPECT_EQ(m.PopupCount, 1);
}

TEST_F(SpeedButtonTest, MenuWithoutRoomBelowOpensAboveWithAGap) {
  TPopupMenu& m = Menu(2);  // 40 pixels high
  form->SetBounds(-30, 768 - 50, 320, 240);
  m.Alignment = paCenter;
  Show();
  // The button's bottom is at 718 + 34 = 752, and 752 + 40 goes past 768. The gap of 2 leaves the
  // menu at 686.
  button->DoDropDownMenu();
  // Anchor (30, 24) of the button is at screen (10, 768 - 50 + 34); no room: up by 40 + 24 + 2.
  EXPECT_EQ(m.PopupPoint, Point(10, 768 - 50 + 34 - 66));
  m.Alignment = paLeft;
  button->DoDropDownMenu();
  // The button's left edge is at -30 + 10 = -20, which is moved to the screen's edge.
  EXPECT_EQ(m.PopupPoint.X, 0);  // never left of the screen
  form->SetBounds(0, -100, 320, 240);
  button->DoDropDownMenu();
  EXPECT_EQ(m.PopupPoint.Y, -100 + 34);  // y is not corrected
}

TEST_F(SpeedButtonTest, BeforeDropDownCanRefuseWithoutARepaint) {
  TPopupMenu& m = Menu();
  button->OnBeforeDropDownMenu = [](TObject*, bool& dropDown) { dropDown = false; };
  Show();
  const int before = button->InvalidateCount();
  button->DoDropDownMenu();
  EXPECT_EQ(m.PopupCount, 0);
  // The handler is asked before the button changes its look, so a refusal leaves nothing to paint
  // again.
  EXPECT_EQ(button->InvalidateCount(), before);
}

TEST_F(SpeedButtonTest, AFreedMenuIsForgotten) {
  Menu();
  menu.reset();
  EXPECT_EQ(button->DropDownMenu(), nullptr);
  button->DoDropDownMenu();  // without a menu nothing happens
  EXPECT_FALSE(button->MenuOpen());
}

// The borderless look in each state, and the platform's raised and flat looks beside it, as pictures.
TEST(SpeedButtonPictureTest, EachLookAndStateIsWrittenToLookAt) {
  struct Shot {
    const char* Name;
    bool Flat, Borderless, Latched, Hot, Pressed, Disabled;
  };
  const Shot shots[] = {
      {"borderless-idle", true, true, false, false, false, false},
      {"borderless-hot", true, true, false, true, false, false},
      {"borderless-pressed", true, true, false, true, true, false},
      {"borderless-latched", true, true, true, false, false, false},
      {"borderless-latched-hot", true, true, true, true, false, false},
      {"borderless-disabled", true, true, false, false, false, true},
      {"flat-hot", true, false, false, true, false, false},
      {"raised-idle", false, false, false, false, false, false},
      {"raised-pressed", false, false, false, true, true, false},
  };
  // The button of 74 by 24 at (8, 5) leaves the same margin on opposite sides: 8 left and right, 5
  // above and below.
  constexpr int kW = 90, kH = 34, kScale = 2;
  TBitmap sheet(kW * kScale, static_cast<int>(std::size(shots)) * kH * kScale);
  const auto dir = testing::PictureFolder();
  // Has to come before the loop, which loads its glyphs by resource name.
  RegisterGlyphResources();
  int row = 0;
  for (const Shot& s : shots) {
    // Starts each shot from a fresh application, so that the mouse position or a press held in the
    // shot before does not colour this one.
    Application().Reset();
    TForm form(nullptr);
    form.SetBounds(0, 0, kW, kH);
    auto* b = new TQORSpeedButton(&form);
    b->SetParent(&form);
    b->SetBounds(8, 5, 74, 24);
    b->SetCaption("Open");
    TBitmap strip;
    strip.LoadFromResourceName("DAKBBOK");
    b->SetGlyph(&strip);
    b->SetFlat(s.Flat);
    b->SetFlatStyle(s.Borderless ? bfsBorderless : bfsStandard);
    if (s.Latched) {
      b->SetGroupIndex(1);
      b->SetDown(true);
    }
    b->SetEnabled(!s.Disabled);
    auto hot = std::make_unique<TBitmap>();
    hot->LoadFromResourceName("DAKBBYES");
    b->SetHotGlyph(hot.get());
    form.ShowForm();
    TInputDriver input(form);
    if (s.Hot) input.MoveTo(20, 10);
    // Presses wherever the mouse is, so a pressed shot in the table must be marked hot as well.
    if (s.Pressed) input.Press();
    // Lets outstanding repaints reach the surface before it is copied; otherwise the picture could
    // show the state before the mouse moved.
    Application().ProcessMessages();
    TBitmap shot(kW, kH);
    shot.Canvas().CopyRect(Rect(0, 0, kW, kH), form.Surface()->Canvas(), Rect(0, 0, kW, kH));
    const auto file = dir / (std::string("speed-") + s.Name + ".png");
    shot.SaveToFile(file.string());
    EXPECT_TRUE(std::filesystem::exists(file));
    // Each shot fills one row of the sheet at double size: row 2, for example, covers y from 136
    // to 204.
    sheet.Canvas().StretchDraw(Rect(0, row * kH * kScale, kW * kScale, (row + 1) * kH * kScale), shot);
    ++row;
  }
  sheet.SaveToFile((dir / "speed-buttons.png").string());
  Application().Reset();
}

}  // namespace
}  // namespace controls
