// The disk map's hint: made on hit test, shown below the mouse with the legend of the cell's kind and
// its swatch, hidden by its timer, freed when the mouse leaves; and the application's hint window class.
#include <gtest/gtest.h>

#include <string>

#include "MapPanelTestSupport.h"
#include "platform/text/StringList.h"
#include "ui/vcl/InputDriver.h"

namespace controls {
namespace {

using namespace platform;
using testing::MapPanelFixture;

const char* const kLegend[] = {"Free space",       "Used space", "Unfragmented files", "Unmovable files",
                               "Fragmented files", "Busy",       "MFT reserved zone",  "Space hogs"};

TStringList Legend(int lines) {
  TStringList list;
  for (int i = 0; i < lines; ++i) list.Add(kLegend[i]);
  return list;
}

class MapPanelHintTest : public MapPanelFixture {
 protected:
  void SetUp() override {
    MapPanelFixture::SetUp();
    panel->SetShowHint(true);
    panel->SetHint(Legend(8));
    ShowAndPaint();
    panel->SetColorItem(0, 4);   // cell (0, 0)
    panel->SetColorItem(56, 6);  // cell (1, 1)
    input = std::make_unique<TInputDriver>(*form);
  }
  // Moves the mouse to a client point of the panel.
  void MoveTo(int x, int y) {
    const TPoint o = form->ClientOffset();
    input->MoveTo(o.X + panel->Left() + panel->ClientOffset().X + x, o.Y + panel->Top() + panel->ClientOffset().Y + y);
  }
  bool HintShowing() const { return panel->MoveHint() && panel->MoveHint()->Showing(); }
  std::unique_ptr<TInputDriver> input;
};

TEST_F(MapPanelHintTest, ShowsTheCellsLegendBelowTheMouse) {
  MoveTo(4, 4);
  ASSERT_NE(panel->MoveHint(), nullptr);
  TMoveHint& hint = *panel->MoveHint();
  EXPECT_TRUE(hint.Showing());
  EXPECT_EQ(hint.Caption(), "Fragmented files");
  EXPECT_EQ(hint.RColor(), 0x800000);
  const TPoint p = panel->ClientToScreen({4, 22});
  EXPECT_EQ(panel->LastHintPos(), p);
  EXPECT_EQ(hint.Left(), p.X);
  EXPECT_EQ(hint.Top(), p.Y);
  const int h = hint.Canvas().TextHeight("Fragmented files"), w = hint.Canvas().TextWidth("Fragmented files");
  EXPECT_EQ(hint.Width(), w + h + 12);
  EXPECT_EQ(hint.Height(), h + 2);
  EXPECT_FALSE(panel->HintTimer().Enabled());
  EXPECT_EQ(hint.Font().Name(), "Tahoma");
  EXPECT_EQ(hint.Font().Size(), 9);
  EXPECT_EQ(hint.Color(), clBtnFace);

  // The swatch: a square of side text height - 3 at (4, 4) of the client area, then the text.
  const int side = h - 3;
  const TPoint c = hint.ClientOffset();
  TBitmap& s = *hint.Surface();
  EXPECT_EQ(s.Pixel(c.X + 4, c.Y + 4), 0x800000);
  // The client area is the text height tall, so the swatch's last row falls under the border.
  EXPECT_EQ(s.Pixel(c.X + 3 + side, c.Y + h - 1), 0x800000);
  EXPECT_NE(s.Pixel(c.X + 4 + side, c.Y + 4), 0x800000);
  EXPECT_EQ(s.Pixel(c.X + 3, c.Y + 4), ColorToRGB(clBtnFace));
  bool text = false;
  for (int y = c.Y + 2; y < c.Y + 2 + h; ++y)
    for (int x = c.X + side + 8; x < s.Width() - 1; ++x) text = text || s.Pixel(x, y) == ColorToRGB(clInfoText);
  EXPECT_TRUE(text);
  hint.Surface()->SaveToFile(RenderPath("mappanel-hint.png"));
}

TEST_F(MapPanelHintTest, StayingPutHidesTheHintAfterItsTimer) {
  MoveTo(4, 4);
  MoveTo(4, 4);  // the same place again: the hint will hide
  EXPECT_TRUE(panel->HintTimer().Enabled());
  EXPECT_TRUE(HintShowing());
  Application().AdvanceClock(1499);
  EXPECT_TRUE(HintShowing());
  Application().AdvanceClock(1);
  EXPECT_FALSE(HintShowing());
  EXPECT_FALSE(panel->HintTimer().Enabled());
  // Near the last place it stays hidden; further than 20 pixels it shows again.
  MoveTo(24, 24);
  EXPECT_FALSE(HintShowing());
  EXPECT_TRUE(panel->HintTimer().Enabled());
  MoveTo(25, 4);
  EXPECT_TRUE(HintShowing());
  EXPECT_FALSE(panel->HintTimer().Enabled());
  EXPECT_EQ(panel->LastHintPos(), panel->ClientToScreen({25, 22}));
}

TEST_F(MapPanelHintTest, AShowingHintFollowsTheMouse) {
  MoveTo(4, 4);
  MoveTo(12, 12);  // cell (1, 1)
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(panel->MoveHint()->Caption(), "MFT reserved zone");
  EXPECT_EQ(panel->MoveHint()->RColor(), 0x808000);
  EXPECT_EQ(panel->MoveHint()->Left(), panel->ClientToScreen({12, 30}).X);
  MoveTo(300, 200);  // an untouched cell: free space
  EXPECT_EQ(panel->MoveHint()->Caption(), "Free space");
  EXPECT_EQ(panel->MoveHint()->Top(), panel->ClientToScreen({300, 218}).Y);
}

TEST_F(MapPanelHintTest, NoHintWhenOffTooFewLinesOrOffTheCells) {
  panel->SetShowHint(false);
  MoveTo(4, 4);
  EXPECT_FALSE(HintShowing());
  panel->SetShowHint(true);
  panel->SetHint(Legend(7));
  MoveTo(40, 40);
  EXPECT_FALSE(HintShowing());
  panel->SetHint(Legend(8));
  MoveTo(0, 40);  // the left pixel column lies on no cell
  EXPECT_FALSE(HintShowing());
  MoveTo(40, 0);
  EXPECT_FALSE(HintShowing());
  MoveTo(-2, 40);  // on the border
  EXPECT_FALSE(HintShowing());
  panel->SetDesigning(true);
  MoveTo(60, 40);
  EXPECT_FALSE(HintShowing());
  panel->SetDesigning(false);
  MoveTo(60, 40);
  EXPECT_TRUE(HintShowing());
}

TEST_F(MapPanelHintTest, TheWindowLivesFromHitTestToMouseLeave) {
  EXPECT_EQ(panel->MoveHint(), nullptr);
  MoveTo(-2, 40);  // over the border the hit test is not the client area
  EXPECT_EQ(panel->MoveHint(), nullptr);
  MoveTo(40, 40);
  ASSERT_NE(panel->MoveHint(), nullptr);
  EXPECT_EQ(panel->MoveHint()->Owner(), panel);
  EXPECT_EQ(panel->MoveHint()->Parent(), panel);
  // Leaving frees it and redraws the frame and grid.
  const int w = panel->Width();
  input->MoveTo(panel->Left() + w + 20, 5);
  EXPECT_EQ(panel->MoveHint(), nullptr);
  EXPECT_EQ(WindowPixel(w - 1, 0), ColorToRGB(clBtnShadow));
  // Turning the hint off frees a window that exists.
  MoveTo(40, 40);
  ASSERT_NE(panel->MoveHint(), nullptr);
  panel->SetShowHint(false);
  EXPECT_EQ(panel->MoveHint(), nullptr);
}

TEST_F(MapPanelHintTest, ATimerFiringWithoutAWindowOnlyStops) {
  MoveTo(4, 4);
  MoveTo(4, 4);
  panel->SetShowHint(false);
  ASSERT_TRUE(panel->HintTimer().Enabled());
  Application().AdvanceClock(1500);
  EXPECT_FALSE(panel->HintTimer().Enabled());
}

TEST_F(MapPanelHintTest, MovingOverTheHintsScreenPlaceStaysOnThePanel) {
  MoveTo(4, 4);
  // The hint's screen bounds, read as the panel's client coordinates, are still the panel's cells.
  const TRect b = panel->MoveHint()->BoundsRect();
  MoveTo(b.Left + 5, b.Top + 3);
  EXPECT_EQ(input->Hovered(), panel);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(panel->LastHintPos(), panel->ClientToScreen({b.Left + 5, b.Top + 21}));
}

TEST(MapPanelLoaded, LoadingAtRunTimeSetsTheApplicationsHintClass) {
  Application().Reset();
  {
    TMapPanel designing(nullptr);
    designing.SetDesigning(true);
    designing.BeginLoading();
    designing.Loaded();
    EXPECT_FALSE(Application().HintWindowClass);
  }
  TMapPanel panel(nullptr);
  panel.BeginLoading();
  panel.Loaded();
  EXPECT_FALSE(panel.InState(csLoading));
  ASSERT_TRUE(Application().HintWindowClass);
  std::unique_ptr<THintWindow> hint(Application().HintWindowClass(nullptr));
  EXPECT_NE(dynamic_cast<TMoveHint*>(hint.get()), nullptr);
  hint.reset();
  Application().Reset();
}

}  // namespace
}  // namespace controls
