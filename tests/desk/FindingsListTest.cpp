// The findings list: scrolling with the wheel and the keyboard, choosing with space and the check mark,
// and the pixels of a dimmed excluded finding.
#include <gtest/gtest.h>

#include "desk/FindingsList.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/InputDriver.h"

namespace desk_tests {
namespace {

using namespace platform;

std::vector<cli::TCategoryResult> Findings(int count, int excludedEvery = 0) {
  cli::TCategoryResult c{"stCustomControls", {}, 0, false};
  for (int i = 0; i < count; ++i) {
    cli::TFindingFields f;
    f.Category = c.Category;
    f.Root = "HKEY_CLASSES_ROOT";
    f.Key = "\\CLSID\\{" + std::to_string(i) + "}";
    f.Reason = "rtMissingInprocServer";
    f.Error = "etKeyDelete";
    f.Excluded = excludedEvery > 0 && i % excludedEvery == 0;
    c.Excluded += f.Excluded ? 1 : 0;
    c.Findings.push_back(f);
  }
  return {c, {"stMUICache", {}, 0, false}};
}

class FindingsListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBounds(0, 0, 400, 200);
    FList = new desk::TFindingsList(FForm.get());
    FList->SetParent(FForm.get());
    FList->SetBounds(0, 0, 400, 180);  // ten rows
    FForm->ShowForm();
    Application().ProcessMessages();
    FInput = std::make_unique<TInputDriver>(*FForm);
  }
  void TearDown() override {
    FInput.reset();
    FForm.reset();
    Application().Reset();
  }
  void Click(TPoint p) {
    const TPoint s = FList->ClientToScreen(p);
    FInput->Click(s.X - FForm->Left(), s.Y - FForm->Top());
  }
  std::unique_ptr<TForm> FForm;
  desk::TFindingsList* FList = nullptr;
  std::unique_ptr<TInputDriver> FInput;
};

TEST_F(FindingsListTest, RowsAreAHeadingThenTheFindingsOfEachCategoryWithAny) {
  FList->SetFindings(Findings(5, 2));
  ASSERT_EQ(FList->RowCount(), 6);  // the empty category has no heading
  EXPECT_EQ(FList->FindingAt(0), nullptr);
  for (int r = 1; r < 6; ++r) {
    ASSERT_NE(FList->FindingAt(r), nullptr);
    EXPECT_EQ(FList->Checked(r), !FList->FindingAt(r)->Excluded) << r;
  }
  EXPECT_EQ(FList->Chosen().size(), 2u);  // findings 1 and 3
}

TEST_F(FindingsListTest, WheelAndKeysScrollAndMoveTheSelection) {
  FList->SetFindings(Findings(40));
  ASSERT_EQ(FList->VisibleRows(), 10);
  Click({200, 5});  // focus, first row
  FInput->MoveTo(200, 50);
  FInput->Wheel(-120);  // a notch towards the user: three rows down
  EXPECT_EQ(FList->TopRow(), 3);
  FInput->Wheel(-240);
  EXPECT_EQ(FList->TopRow(), 9);
  FInput->Wheel(360 * 4);
  EXPECT_EQ(FList->TopRow(), 0);
  FInput->Wheel(-120 * 100);  // no further than the last page
  EXPECT_EQ(FList->TopRow(), 41 - 10);

  const struct {
    uint16_t Key;
    int Selected, Top;
  } kKeys[] = {
      {VK_HOME, 0, 0},  {VK_DOWN, 1, 0},    {VK_NEXT, 11, 2}, {VK_UP, 10, 2},
      {VK_END, 40, 31}, {VK_PRIOR, 30, 30}, {VK_HOME, 0, 0},
  };
  for (const auto& k : kKeys) {
    FInput->PressKey(k.Key);
    EXPECT_EQ(FList->Selected(), k.Selected) << k.Key;
    EXPECT_EQ(FList->TopRow(), k.Top) << k.Key;
  }
  // The arrows stay with the list: the focus does not move on.
  EXPECT_TRUE(FList->Focused());
}

TEST_F(FindingsListTest, SpaceAndTheCheckMarkToggleAFinding) {
  FList->SetFindings(Findings(3));
  int changes = 0;
  FList->OnChange = [&] { ++changes; };
  Click(FList->CheckMarkAt(2));
  EXPECT_FALSE(FList->Checked(2));
  EXPECT_EQ(FList->Selected(), 2);
  FInput->PressKey(VK_SPACE);
  EXPECT_TRUE(FList->Checked(2));
  Click({200, FList->CheckMarkAt(1).Y});  // beside the mark: selects only
  EXPECT_TRUE(FList->Checked(1));
  EXPECT_EQ(FList->Selected(), 1);
  FInput->PressKey(VK_HOME);
  FInput->PressKey(VK_SPACE);  // a heading has no mark
  EXPECT_EQ(FList->Chosen().size(), 3u);
  EXPECT_EQ(changes, 2);
}

TEST_F(FindingsListTest, ChosenCountFollowsEveryWayOfChoosing) {
  int changes = 0;
  FList->OnChange = [&] { ++changes; };
  const auto expectCount = [&](const char* after) {
    EXPECT_EQ(FList->ChosenCount(), static_cast<int>(FList->Chosen().size())) << after;
  };
  FList->SetFindings(Findings(6, 3));  // findings 0 and 3 excluded
  EXPECT_EQ(FList->ChosenCount(), 4);
  expectCount("new findings");
  FList->SetChecked(1, true);  // excluded, now chosen
  FList->SetChecked(2, false);
  FList->SetChecked(2, false);  // no change
  EXPECT_EQ(FList->ChosenCount(), 4);
  expectCount("two marks");
  // All or none is a single change however many findings there are, and none when nothing changes.
  const struct {
    bool Value;
    int Count, Changes;
  } kAll[] = {{false, 0, 1}, {false, 0, 0}, {true, 6, 1}, {true, 6, 0}};
  for (const auto& k : kAll) {
    changes = 0;
    FList->SetAllChecked(k.Value);
    EXPECT_EQ(FList->ChosenCount(), k.Count) << k.Value;
    expectCount(k.Value ? "all" : "none");
    EXPECT_EQ(changes, k.Changes) << k.Value;
    for (int r = 1; r < FList->RowCount(); ++r) EXPECT_EQ(FList->Checked(r), k.Value) << r;
  }
  FList->SetFindings({});
  EXPECT_EQ(FList->ChosenCount(), 0);
}

TEST_F(FindingsListTest, ExcludedFindingsAreDrawnDimmed) {
  FList->SetFindings(Findings(2, 2));  // finding 0 excluded, 1 not
  FList->SetSelected(0);
  Application().ProcessMessages();
  TBitmap& surface = *FForm->Surface();
  const TPoint o = FList->ClientToScreen({0, 0});
  const auto inkIn = [&](int row) {
    // The dark pixels of the key's text on that row.
    int dark = 0, grey = 0;
    for (int y = row * FList->RowHeight(); y < (row + 1) * FList->RowHeight(); ++y)
      for (int x = 30; x < 160; ++x) {
        const TColor c = surface.Canvas().Pixels(o.X - FForm->Left() + FForm->ClientOffset().X + x,
                                                 o.Y - FForm->Top() + FForm->ClientOffset().Y + y);
        if (c == ColorToRGB(clWindowText)) ++dark;
        if (c == ColorToRGB(clGrayText)) ++grey;
      }
    return std::pair{dark, grey};
  };
  const auto excluded = inkIn(1), plain = inkIn(2);
  EXPECT_EQ(excluded.first, 0);
  EXPECT_GT(excluded.second, 20);
  EXPECT_GT(plain.first, 20);
  EXPECT_EQ(plain.second, 0);
}

}  // namespace
}  // namespace desk_tests
