// The push button's pixels in its styles and states, and a sheet of every style and state written to the
// build tree to be looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ButtonTestSupport.h"
#include "controls/ColorHelpers.h"
#include "controls/PushButton.h"

namespace controls {
namespace {

using namespace platform;
using testing::ButtonFormTest;

// Paints push buttons on a form and compares single pixels of the form's surface with the expected
// colours. The first tests share one 80 x 23 button at a fixed place and drive it with simulated
// mouse input; options are set before the form is shown. The last test builds a new form for each
// style and state, copies its surface into a bitmap, and writes the pictures both singly and
// together on one sheet. Nearly all coordinates are relative to the button's size, so the layout
// numbers in the tests depend on these constants.
constexpr int kLeft = 10, kTop = 10, kWidth = 80, kHeight = 23;

class PushButtonPaintTest : public ButtonFormTest {
 protected:
  TQORButton* button = nullptr;
  void SetUp() override {
    ButtonFormTest::SetUp();
    button = Add<TQORButton>(kLeft, kTop, kWidth, kHeight);
    // System colours are resolved first, because the pixels read back are plain RGB values.
    face = ColorToRGB(clBtnFace);
    frame = ColorToRGB(clWindowFrame);
  }
  // Pixel at a point of the button.
  TColor Px(int x, int y) const { return At(kLeft + x, kTop + y); }
  // Every pixel of the ring k pixels in from the button's edge.
  bool RingIs(int k, TColor colour) const {
    // Top and bottom rows are compared first, then the left and right columns, so one wrong pixel
    // anywhere on the ring fails. Ring 0 is the button's outermost pixels, and ring 1 runs from 1
    // to 78 across.
    for (int x = k; x < kWidth - k; ++x)
      if (Px(x, k) != colour || Px(x, kHeight - 1 - k) != colour) return false;
    for (int y = k; y < kHeight - k; ++y)
      if (Px(k, y) != colour || Px(kWidth - 1 - k, y) != colour) return false;
    return true;
  }
  TColor face = 0, frame = 0;
};

TEST_F(PushButtonPaintTest, UltraFlatIdleIsAFrameAroundTheFace) {
  button->SetCaption("Apply");
  Show();
  EXPECT_TRUE(RingIs(0, frame));
  EXPECT_EQ(Px(3, 3), face);
  EXPECT_EQ(Px(kWidth - 3, kHeight - 3), face);
  EXPECT_EQ(At(kLeft - 1, kTop), ColorToRGB(form->Color()));  // nothing outside
  // The caption, centred: ink in the middle, none near the ends.
  int ink = 0;
  // Counts black pixels in a window of 30 x 13 around the middle. The limit is low on purpose for
  // a check of presence, as the exact number depends on how the font is drawn.
  for (int y = 5; y < 18; ++y)
    for (int x = 25; x < 55; ++x) ink += Px(x, y) == clBlack;
  EXPECT_GT(ink, 20);
}

TEST_F(PushButtonPaintTest, HotInteriorIsTheLightButtonColour) {
  button->SetCaption("Apply");
  Show();
  input->MoveTo(kLeft + 2, kTop + 2);
  // The hot look is read only after the queued messages have been handled, so that the repaint has
  // taken place.
  Application().ProcessMessages();
  const TColor light = button->QOROptions().LightButtonColor();
  EXPECT_TRUE(RingIs(0, frame));
  EXPECT_EQ(Px(3, 3), light);
  EXPECT_EQ(Px(kWidth - 2, kHeight - 2), light);
  int ink = 0;
  for (int y = 5; y < 18; ++y)
    for (int x = 25; x < 55; ++x) ink += Px(x, y) == clBlack;  // caption in the font colour
  EXPECT_GT(ink, 20);
}

TEST_F(PushButtonPaintTest, PressedInteriorIsDarkWithALightFrameAndShiftedCaption) {
  button->SetCaption("Apply");
  Show();
  // The caption's extent when idle (black ink).
  auto inkBox = [&](TColor ink) {
    // Left and Top start beyond the button and shrink to the first ink found; Right and Bottom are
    // not filled in. Without any ink both stay at 1000, and the later comparison with idle + 1
    // then fails. The scan leaves out the two outer rings, so frame pixels are not taken for ink.
    TRect box{1000, 1000, -1, -1};
    for (int y = 2; y < kHeight - 2; ++y)
      for (int x = 2; x < kWidth - 2; ++x)
        if (Px(x, y) == ink) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
        }
    return box;
  };
  // Measured before the mouse is pressed, because pressing changes both the place and the colour
  // of the caption.
  const TRect idle = inkBox(clBlack);
  input->MoveTo(kLeft + 2, kTop + 2);
  input->Press();
  const TQOROptions& o = button->QOROptions();
  EXPECT_TRUE(RingIs(0, frame));  // focused by the press: the outer border
  EXPECT_TRUE(RingIs(1, o.LightBorderColor()));
  EXPECT_EQ(Px(4, 4), o.DarkButtonColor());
  // The pressed caption is drawn in the light button colour, so the search uses that instead of
  // black.
  const TRect pressed = inkBox(o.LightButtonColor());
  EXPECT_EQ(pressed.Left, idle.Left + 1);
  EXPECT_EQ(pressed.Top, idle.Top + 1);
  input->Release();
}

// The outer frame is highlight at the top and left and the darker shade at the bottom and right;
// the inner one uses the lighter face and the shadow. The face therefore starts at ring 2. Along
// the top edge, highlight ends at x = 78 and the corner pixel at 79 is already dark.
TEST_F(PushButtonPaintTest, ThreeDIdleHasTwoNestedFrames) {
  button->QOROptions().SetStyle(hls3D);
  Show();
  const TColor highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
  const TColor darker = GetDarkenColor(clBtnShadow, 100), lighter = GetLightenColor(clBtnFace, 25);
  EXPECT_EQ(Px(0, 0), highlight);
  EXPECT_EQ(Px(kWidth - 2, 0), highlight);
  EXPECT_EQ(Px(0, kHeight - 2), highlight);
  EXPECT_EQ(Px(kWidth - 1, 0), darker);  // the top-right and bottom-left corners take the bottom colour
  EXPECT_EQ(Px(0, kHeight - 1), darker);
  EXPECT_EQ(Px(kWidth - 1, 10), darker);
  EXPECT_EQ(Px(10, kHeight - 1), darker);
  EXPECT_EQ(Px(1, 1), lighter);
  EXPECT_EQ(Px(10, 1), lighter);
  EXPECT_EQ(Px(kWidth - 2, 10), shadow);
  EXPECT_EQ(Px(10, kHeight - 2), shadow);
  EXPECT_TRUE(RingIs(2, face));
}

TEST_F(PushButtonPaintTest, FlatIdleIsOneRaisedFrame) {
  button->QOROptions().SetStyle(hlsFlat);
  Show();
  EXPECT_EQ(Px(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Px(kWidth - 1, 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Px(5, kHeight - 1), ColorToRGB(clBtnShadow));
  EXPECT_TRUE(RingIs(1, face));
}

TEST_F(PushButtonPaintTest, GradientFacesRunTopToBottom) {
  button->QOROptions().SetGradient(true);
  Show();
  const TColor start = GetLightenColor(GetLightenColor(clBtnFace, 100), 100);
  // Idle ultra-flat: the rows inside the frame run from the double-lightened face to the face.
  EXPECT_EQ(Px(5, 1), start);
  EXPECT_EQ(Px(5, kHeight - 2), face);
  EXPECT_TRUE(RingIs(0, frame));
  input->MoveTo(kLeft + 2, kTop + 2);
  input->Press();
  const TQOROptions& o = button->QOROptions();
  const TColor down = o.DarkButtonColor(), downStart = GetLightenColor(GetLightenColor(down, 100), 100);
  // Pressed, the gradient runs the other way, from the dark colour at the top to its lightened
  // form at the bottom. It covers rows 2 to 20, not 1 to 21, since the pressed state has a second
  // frame inside the first.
  EXPECT_EQ(Px(5, 2), down);
  EXPECT_EQ(Px(5, kHeight - 3), downStart);
  input->Release();
}

TEST_F(PushButtonPaintTest, DisabledButtonsGetNoGradient) {
  button->QOROptions().SetGradient(true);
  button->SetEnabled(false);
  Show();
  // Every row between the frames has the plain face colour, where a gradient would make them
  // differ.
  for (int y = 1; y < kHeight - 1; ++y) EXPECT_EQ(Px(3, y), face) << y;
}

TEST_F(PushButtonPaintTest, SplitButtonArrowIsFourRowsAtTheRight) {
  button->SetKind(bkDropDownButton);
  Show();
  // Rows of 7, 5, 3 and 1 pixels from y = 10, the first starting 11 pixels from the right edge.
  const int rows[][2] = {{kWidth - 11, 7}, {kWidth - 10, 5}, {kWidth - 9, 3}, {kWidth - 8, 1}};
  for (int r = 0; r < 4; ++r) {
    const int y = 10 + r;
    // The neighbours on both sides must not be black, which fixes the exact length of the row.
    EXPECT_NE(Px(rows[r][0] - 1, y), clBlack) << y;
    for (int i = 0; i < rows[r][1]; ++i) EXPECT_EQ(Px(rows[r][0] + i, y), clBlack) << y << " " << i;
    EXPECT_NE(Px(rows[r][0] + rows[r][1], y), clBlack) << y;
  }
  // The rows just below and just above the arrow are empty at its centre column, so it is exactly
  // four rows high.
  EXPECT_NE(Px(kWidth - 8, 14), clBlack);
  EXPECT_NE(Px(kWidth - 8, 9), clBlack);
  // The caption area reaches the arrow part's left edge + 2 (ultra flat) and both share one separator
  // line at that edge.
  EXPECT_EQ(Px(kWidth - 15, 10), frame);
  EXPECT_EQ(Px(kWidth - 14, 10), face);
  EXPECT_EQ(Px(kWidth - 16, 10), face);
}

TEST_F(PushButtonPaintTest, WholeDropDownShowsPressedWhileItsMenuIsOpen) {
  button->SetKind(bkDropDown);
  TPopupMenu menu(nullptr);
  menu.Items().Add(new TMenuItem(&menu));
  button->SetDropDownMenu(&menu);
  TColor whileOpen = 0;
  // The hook stands in for the menu's own loop, and so is the moment at which the menu counts as
  // open. The pixel has to be read here, as the button has left its pressed look by the time the
  // messages are processed.
  Application().PopupMenuLoop = [&](TPopupMenu&, TPoint) { whileOpen = Px(4, 4); };
  Show();
  const TQOROptions& o = button->QOROptions();
  button->DoDropDownMenu();
  Application().ProcessMessages();
  EXPECT_EQ(whileOpen, o.DarkButtonColor());
  EXPECT_NE(Px(4, 4), o.DarkButtonColor());
  // The arrow is drawn over the face: its top row in the font colour when idle.
  EXPECT_EQ(Px(kWidth - 11, 10), clBlack);
}

// Every style in every state, as a button of kind OK would look in a dialog.
enum TShot {
  shIdle,
  shHot,
  shPressed,
  shFocused,
  shDisabled,
  shGradient,
  shGradientHot,
  shGradientPressed,
  shDropDown,
  shSplit,
  shSplitOpen,
  // Has to stay last, as it is the number of shots: it bounds the loop and sets the height of the
  // sheet. A new shot also needs a name at the same position in kShotNames.
  shCount
};
constexpr const char* kShotNames[] = {"idle",     "hot",      "pressed",      "focused",
                                      "disabled", "gradient", "gradient-hot", "gradient-pressed",
                                      "dropdown", "split",    "split-open"};
// Indexed by the style's value, so the names must follow the order of TQORStyle.
constexpr const char* kStyleNames[] = {"3d", "flat", "ultraflat"};
constexpr int kShotWidth = 120, kShotHeight = 40;

// Returns a bitmap of its own, so the picture outlives the form, the button and the menu, which
// are gone when the function ends.
std::unique_ptr<TBitmap> Shoot(TQORStyle style, TShot shot) {
  Application().Reset();
  TForm form(nullptr);
  form.SetBounds(0, 0, kShotWidth, kShotHeight);
  auto* holder = new TButton(&form);
  holder->SetParent(&form);
  // One pixel in the bottom row of the form, outside the area in which the caller counts painted
  // pixels.
  holder->SetBounds(0, kShotHeight - 1, 1, 1);
  auto* b = new TQORButton(&form);
  b->SetParent(&form);
  b->SetBounds(12, 8, 96, 25);
  b->QOROptions().SetStyle(style);
  b->SetKind(bkOK);
  TPopupMenu menu(nullptr);
  menu.Items().Add(new TMenuItem(&menu));
  auto shot_ = std::make_unique<TBitmap>(kShotWidth, kShotHeight);
  auto take = [&] {
    shot_->Canvas().CopyRect(Rect(0, 0, kShotWidth, kShotHeight), form.Surface()->Canvas(),
                             Rect(0, 0, kShotWidth, kShotHeight));
  };
  if (shot == shDisabled) b->SetEnabled(false);
  if (shot == shGradient || shot == shGradientHot || shot == shGradientPressed) b->QOROptions().SetGradient(true);
  if (shot == shDropDown || shot == shSplit || shot == shSplitOpen) {
    // Replaces the OK kind set above; the caption is set after the kind and a menu is attached.
    b->SetKind(shot == shDropDown ? bkDropDown : bkDropDownButton);
    b->SetCaption("Menu");
    b->SetDropDownMenu(&menu);
  }
  form.ShowForm();
  Application().ProcessMessages();
  TInputDriver input(form);
  switch (shot) {
    case shHot:
    case shGradientHot:
      input.MoveTo(30, 12);
      break;
    case shPressed:
    case shGradientPressed:
      input.MoveTo(30, 12);
      // There is no release, so the button is still down when the picture is taken.
      input.Press();
      break;
    case shFocused:
      b->SetFocus();
      break;
    case shSplitOpen:
      // The picture is taken from inside the menu loop, while the menu is open.
      Application().PopupMenuLoop = [&](TPopupMenu&, TPoint) { take(); };
      // x = 103 is 5 pixels inside the button's right edge, on the arrow part, so the press opens
      // the menu instead of clicking the button.
      input.MoveTo(12 + 96 - 5, 12);
      input.Press();
      // Leaves before the general capture below, which would overwrite the picture with the button
      // as it looks after the menu has closed.
      return shot_;
    default:
      break;
  }
  Application().ProcessMessages();
  take();
  return shot_;
}

TEST(PushButtonPictureTest, EveryStyleAndStateIsWrittenToLookAt) {
  constexpr int kScale = 2;
  // One column for each style and one row for each shot, at double size: 720 x 880 pixels.
  TBitmap sheet(3 * kShotWidth * kScale, shCount * kShotHeight * kScale);
  const auto dir = testing::PictureFolder();
  for (int style = hls3D; style <= hlsUltraFlat; ++style) {
    for (int shot = 0; shot < shCount; ++shot) {
      auto picture = Shoot(static_cast<TQORStyle>(style), static_cast<TShot>(shot));
      const auto file = dir / (std::string("push-") + kStyleNames[style] + "-" + kShotNames[shot] + ".png");
      picture->SaveToFile(file.string());
      EXPECT_TRUE(std::filesystem::exists(file));
      // Something other than the form was painted: a button is there.
      int painted = 0;
      // Looks only at the button's own rectangle, 96 x 25 from (12, 8), and counts what differs
      // from the face colour. A flat button is mostly face, so a small number is enough to show
      // that its frame, caption or arrow was drawn.
      for (int y = 8; y < 33; ++y)
        for (int x = 12; x < 108; ++x) painted += picture->Pixel(x, y) != ColorToRGB(clBtnFace);
      EXPECT_GT(painted, 40) << kStyleNames[style] << " " << kShotNames[shot];
      // The style picks the column and the shot the row: flat and hot, both 1, go to x = 240, y =
      // 80.
      const int x = style * kShotWidth * kScale, y = shot * kShotHeight * kScale;
      sheet.Canvas().StretchDraw(Rect(x, y, x + kShotWidth * kScale, y + kShotHeight * kScale), *picture);
    }
  }
  sheet.SaveToFile((dir / "push-buttons.png").string());
  // Shoot resets the application before a picture, not after it, so what the last one left is
  // cleared here.
  Application().Reset();
}

}  // namespace
}  // namespace controls
