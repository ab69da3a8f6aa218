// The pop-up menu as a window of its own, driven headless: measuring and placing, the mouse selecting and
// choosing, the keys, and cancelling.
#include <gtest/gtest.h>

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/PopupMenuWindow.h"
#include "ui/vcl/SystemMetrics.h"

namespace platform {
namespace {

// Drives a pop-up menu window without a real screen session, from a shared menu of four items in
// which item 2 is disabled. Each test builds a window over that menu and shows it with PopupAt
// before it measures anything or sends input. Mouse and key input goes through TInputDriver, while
// a cancel is sent straight to the window with Perform. Results are read back as the selected
// index, the closed state and the chosen item, which is a pointer to the menu's own item and not a
// copy.
class PopupMenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    for (int i = 0; i < 4; ++i) {
      auto* item = new TMenuItem(&menu);
      item->Caption = "Item &" + std::to_string(i);
      item->OnClick = [this, i](TObject*) { clicked.push_back(i); };
      menu.Items().Add(item);
    }
    menu.Items().Items(2)->Enabled = false;
  }
  void TearDown() override { Application().Reset(); }
  // The centre of an item, in the window's own coordinates (border included).
  TPoint Centre(const TPopupMenuWindow& w, int i) {
    const TRect r = w.ItemRect(i);
    return {w.ClientOffset().X + (r.Left + r.Right) / 2, w.ClientOffset().Y + (r.Top + r.Bottom) / 2};
  }
  TPopupMenu menu{nullptr};
  std::vector<int> clicked;
};

TEST_F(PopupMenuWindowTest, ItemsStandInAColumnAndTheWindowIsAsHighAsTheMenusEstimate) {
  // Hidden before the window is built, so the window counts three items and leaves no gap for the
  // fourth.
  menu.Items().Items(3)->Visible = false;
  TPopupMenuWindow w(menu);
  w.PopupAt({200, 100});
  ASSERT_EQ(w.ItemCount(), 3);
  EXPECT_EQ(w.Left(), 200);
  EXPECT_EQ(w.Top(), 100);
  // The 2 is a border pixel at the top and one at the bottom; with a menu height of 19 this gives
  // 2 + 3 * 19 = 59.
  EXPECT_EQ(w.Height(), 2 + 3 * GetSystemMetrics(SM_CYMENU));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.ItemRect(i).Top, i * GetSystemMetrics(SM_CYMENU));
  EXPECT_TRUE(w.Showing());
}

TEST_F(PopupMenuWindowTest, APointNearTheScreensEdgeMovesTheMenuBackOn) {
  TPopupMenuWindow w(menu);
  // Only 5 pixels are left in each direction, so both axes must move, and the far edges end
  // exactly on the screen's.
  w.PopupAt({Screen().Width - 5, Screen().Height - 5});
  EXPECT_EQ(w.Left() + w.Width(), Screen().Width);
  EXPECT_EQ(w.Top() + w.Height(), Screen().Height);
}

TEST_F(PopupMenuWindowTest, TheMouseSelectsAndAReleaseOnAnEnabledItemChoosesIt) {
  TPopupMenuWindow w(menu);
  w.PopupAt({0, 0});
  TInputDriver input(w);
  input.MoveTo(Centre(w, 1).X, Centre(w, 1).Y);
  EXPECT_EQ(w.Selected(), 1);
  // A disabled item is selected but cannot be chosen.
  input.Click(Centre(w, 2).X, Centre(w, 2).Y);
  EXPECT_FALSE(w.Closed());
  input.Click(Centre(w, 3).X, Centre(w, 3).Y);
  EXPECT_TRUE(w.Closed());
  EXPECT_EQ(w.Chosen(), menu.Items().Items(3));
  EXPECT_FALSE(w.Showing());
}

TEST_F(PopupMenuWindowTest, ArrowsSkipDisabledItemsEnterChoosesEscapeAndCancelModeClose) {
  {
    TPopupMenuWindow w(menu);
    w.PopupAt({0, 0});
    TInputDriver input(w);
    input.PressKey(VK_DOWN);
    EXPECT_EQ(w.Selected(), 0);
    input.PressKey(VK_DOWN);
    // From item 0 the second press reaches 1 and the third passes over disabled item 2 to 3; the
    // next one wraps round to 0.
    input.PressKey(VK_DOWN);
    EXPECT_EQ(w.Selected(), 3);
    input.PressKey(VK_DOWN);
    EXPECT_EQ(w.Selected(), 0);
    input.PressKey(VK_UP);
    EXPECT_EQ(w.Selected(), 3);
    input.PressKey(VK_RETURN);
    EXPECT_EQ(w.Chosen(), menu.Items().Items(3));
  }
  {
    TPopupMenuWindow w(menu);
    w.PopupAt({0, 0});
    TInputDriver input(w);
    // An item is selected first, so the null Chosen below proves that Escape drops a selection.
    input.PressKey(VK_DOWN);
    input.PressKey(VK_ESCAPE);
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(w.Chosen(), nullptr);
  }
  TPopupMenuWindow w(menu);
  w.PopupAt({0, 0});
  w.Perform(WM_CANCELMODE);
  EXPECT_TRUE(w.Closed());
  EXPECT_EQ(w.Chosen(), nullptr);
}

TEST_F(PopupMenuWindowTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheirEvents) {
  menu.OwnerDraw = true;
  std::vector<std::pair<int, bool>> drawn;
  for (int i = 0; i < 4; ++i) {
    TMenuItem* item = menu.Items().Items(i);
    item->OnMeasureItem = [i](TObject*, TCanvas&, int& width, int& height) {
      width = 100 + i;
      height = 10 + i;
    };
    item->OnDrawItem = [&drawn, i](TObject*, TCanvas&, TRect, bool selected) { drawn.push_back({i, selected}); };
  }
  TPopupMenuWindow w(menu);
  w.PopupAt({0, 0});
  EXPECT_EQ(w.Height(), 2 + 10 + 11 + 12 + 13);
  EXPECT_EQ(w.Width(), 2 + 103);
  // Items 0 and 1 take 10 + 11 = 21 pixels, so item 2 runs from 21 to 33; its width is that of the
  // widest item, 103.
  EXPECT_EQ(w.ItemRect(2), (TRect{0, 21, 103, 33}));
  TInputDriver input(w);
  // Drops what was drawn while the menu opened, leaving only the repaint caused by the move.
  drawn.clear();
  input.MoveTo(Centre(w, 1).X, Centre(w, 1).Y);
  EXPECT_EQ(drawn, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}, {3, false}}));
}

}  // namespace
}  // namespace platform
