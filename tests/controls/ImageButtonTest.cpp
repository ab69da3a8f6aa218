// The image button's state: initial values, setters and their ranges, down and groups, mouse tracking,
// clicks with the modal result, the hot state and the streamed properties.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ImageButtonTestSupport.h"
#include "controls/ImageButton.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/Streaming.h"

namespace controls {
namespace {

using namespace platform;

class ImageButtonTest : public testing::FormTest {
 protected:
  // Left and top are relative to the parent, and the size is fixed at 80 by 30. With the usual
  // (10, 10), form point (20, 20) is client point (10, 10). Group 0 means no group.
  TQORImageBtn* AddButton(int left, int top, int group = 0, TWinControl* parent = nullptr) {
    auto* b = new TQORImageBtn(form.get());
    b->SetParent(parent ? parent : form.get());
    b->SetBounds(left, top, 80, 30);
    b->SetGroupIndex(group);
    b->OnClick = [this, b](TObject* sender) {
      EXPECT_EQ(sender, b);
      clicks.push_back(b);
    };
    return b;
  }
  // Clicks of all buttons made by AddButton, in the order they were raised, so a test can check
  // both who clicked and how often.
  std::vector<TQORImageBtn*> clicks;
};

TEST_F(ImageButtonTest, NewButtonValues) {
  TQORImageBtn b(nullptr);
  EXPECT_EQ(b.Width(), 80);
  EXPECT_EQ(b.Height(), 30);
  EXPECT_EQ(b.ControlStyle, static_cast<TControlStyle>(csCaptureMouse | csOpaque | csDoubleClicks));
  EXPECT_EQ(b.GroupIndex(), 0);
  EXPECT_FALSE(b.Down());
  EXPECT_FALSE(b.Tracking());
  EXPECT_EQ(b.Spacing(), 4);
  EXPECT_EQ(b.Margin(), -1);
  EXPECT_EQ(b.LeftMargin(), 3);
  EXPECT_EQ(b.CaptionTopMargin(), -1);
  EXPECT_EQ(b.CaptionLeftMargin(), 48);
  EXPECT_TRUE(b.CaptionFirstLineBold());
  EXPECT_FALSE(b.CaptionSecondLineBold());
  EXPECT_EQ(b.FontSize2(), 8);
  EXPECT_FALSE(b.AlignCenter());
  EXPECT_EQ(b.FontColor2(), clBlack);
  EXPECT_FALSE(b.Painting());
  EXPECT_FALSE(b.MouseEntered());
  EXPECT_TRUE(b.Transparent());
  EXPECT_EQ(b.ModalResult(), mrNone);
  // The tests below use these state numbers: 0 is up, 2 is pressed while the mouse is tracked, and
  // 3 is held down as the chosen button of a group.
  EXPECT_EQ(b.ButtonState(), 0);
  EXPECT_FALSE(b.MouseInControl());
  for (int i = 0; i < TQORPngObjects::PngCount; ++i) EXPECT_TRUE(b.PngObjects().Png(i)->Empty());
}

// Each setter takes values from its lower bound up, stores them and repaints only on a change.
struct TRangeCase {
  const char* Name;
  // The lowest value the setter accepts. INT32_MIN marks a setter without a lower bound, and the
  // step below the minimum is then skipped, because subtracting 1 would overflow.
  int32_t Minimum;
  std::function<void(TQORImageBtn&, int32_t)> Set;
  std::function<int32_t(const TQORImageBtn&)> Get;
};

TEST_F(ImageButtonTest, SettersAcceptTheirRangeAndRepaintOnChange) {
  const TRangeCase cases[] = {
      {"Margin", -1, [](TQORImageBtn& b, int32_t v) { b.SetMargin(v); },
       [](const TQORImageBtn& b) { return b.Margin(); }},
      {"CaptionTopMargin", -1, [](TQORImageBtn& b, int32_t v) { b.SetCaptionTopMargin(v); },
       [](const TQORImageBtn& b) { return b.CaptionTopMargin(); }},
      {"LeftMargin", 0, [](TQORImageBtn& b, int32_t v) { b.SetLeftMargin(v); },
       [](const TQORImageBtn& b) { return b.LeftMargin(); }},
      {"CaptionLeftMargin", 0, [](TQORImageBtn& b, int32_t v) { b.SetCaptionLeftMargin(v); },
       [](const TQORImageBtn& b) { return b.CaptionLeftMargin(); }},
      {"FontSize2", 0, [](TQORImageBtn& b, int32_t v) { b.SetFontSize2(v); },
       [](const TQORImageBtn& b) { return b.FontSize2(); }},
      {"Spacing", INT32_MIN, [](TQORImageBtn& b, int32_t v) { b.SetSpacing(v); },
       [](const TQORImageBtn& b) { return b.Spacing(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TQORImageBtn b(nullptr);
    c.Set(b, 20);
    EXPECT_EQ(c.Get(b), 20);
    int before = b.InvalidateCount();
    // Storing the value it already has must not ask for a repaint.
    c.Set(b, 20);
    EXPECT_EQ(b.InvalidateCount(), before);
    // The bound itself must be accepted. Spacing has none, so -5 stands in to show that negative
    // values are stored.
    c.Set(b, c.Minimum == INT32_MIN ? -5 : c.Minimum);
    EXPECT_EQ(c.Get(b), c.Minimum == INT32_MIN ? -5 : c.Minimum);
    EXPECT_GT(b.InvalidateCount(), before);
    if (c.Minimum != INT32_MIN) {
      before = b.InvalidateCount();
      // One below the bound, for example -2 for Margin, leaves the minimum in place and asks for
      // no repaint. The count is read again first because the previous step raised it.
      c.Set(b, c.Minimum - 1);
      EXPECT_EQ(c.Get(b), c.Minimum);
      EXPECT_EQ(b.InvalidateCount(), before);
    }
  }
}

TEST_F(ImageButtonTest, BoldSettersRepaintAndAlignCenterAndTransparentOnlyStore) {
  TQORImageBtn b(nullptr);
  int before = b.InvalidateCount();
  b.SetCaptionFirstLineBold(false);
  b.SetCaptionSecondLineBold(true);
  EXPECT_FALSE(b.CaptionFirstLineBold());
  EXPECT_TRUE(b.CaptionSecondLineBold());
  // Exactly one repaint request for each of the two setters, since both values really changed.
  EXPECT_EQ(b.InvalidateCount(), before + 2);
  before = b.InvalidateCount();
  // These two setters do not invalidate. A caller that changes them on a visible button has to
  // call Invalidate itself to see the effect.
  b.SetAlignCenter(true);
  b.SetTransparent(false);
  EXPECT_TRUE(b.AlignCenter());
  EXPECT_FALSE(b.Transparent());
  EXPECT_EQ(b.InvalidateCount(), before);
}

TEST_F(ImageButtonTest, DownIsIgnoredWithoutAGroup) {
  TQORImageBtn* b = AddButton(10, 10);
  b->SetDown(true);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(b->ButtonState(), 0);
}

TEST_F(ImageButtonTest, GroupedDownStaysDownAndRaisesTheOthers) {
  TQORImageBtn* a = AddButton(10, 10, 1);
  TQORImageBtn* b = AddButton(100, 10, 1);
  TQORImageBtn* other = AddButton(190, 10, 2);
  // Put the button of group 2 down first, so that the changes in group 1 have a chance to disturb
  // it.
  other->SetDown(true);
  a->SetDown(true);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->ButtonState(), 3);
  a->SetDown(false);  // only another button of the group raises it
  EXPECT_TRUE(a->Down());
  b->SetDown(true);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(a->ButtonState(), 0);
  EXPECT_TRUE(other->Down());  // another group
}

TEST_F(ImageButtonTest, ClickingGroupedButtons) {
  TQORImageBtn* a = AddButton(10, 10, 1);
  TQORImageBtn* b = AddButton(100, 10, 1);
  Show();
  TInputDriver in(*form);
  // Form x 20 falls in the first button, which spans 10 to 89. The click at x 110 below falls in
  // the second, which starts at 100.
  in.Click(20, 20);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->ButtonState(), 3);
  // Clicking a button that is already down neither raises it nor goes unreported: OnClick fires
  // again, which is why the list holds the first button twice.
  in.Click(20, 20);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->ButtonState(), 3);
  in.Click(110, 20);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(a->ButtonState(), 0);
  EXPECT_EQ(b->ButtonState(), 3);
  EXPECT_EQ(clicks, (std::vector<TQORImageBtn*>{a, a, b}));
}

TEST_F(ImageButtonTest, TrackingFollowsTheMouseAndOnlyAReleaseInsideClicks) {
  TQORImageBtn* a = AddButton(10, 10);
  Show();
  TInputDriver in(*form);
  in.MoveTo(20, 20);
  in.Press();
  EXPECT_TRUE(a->Tracking());
  EXPECT_EQ(a->ButtonState(), 2);
  in.MoveTo(20, 41);  // client y 31: below the bottom row
  EXPECT_EQ(a->ButtonState(), 0);
  in.MoveTo(20, 40);  // client y 30, the row just below the client area, counts as inside
  EXPECT_EQ(a->ButtonState(), 2);
  // The right edge is exclusive, unlike the bottom one: with a width of 80, client x 79 is the
  // last column inside.
  in.MoveTo(90, 20);  // client x 80
  EXPECT_EQ(a->ButtonState(), 0);
  // Letting go outside ends the tracking but gives no click, so the user can back out of a press.
  in.Release();
  EXPECT_FALSE(a->Tracking());
  EXPECT_EQ(a->ButtonState(), 0);
  EXPECT_TRUE(clicks.empty());

  in.MoveTo(20, 20);
  in.Press();
  // The extra row at client y 30 counts for the release as well as for the pressed look, so this
  // one clicks.
  in.MoveTo(20, 40);
  in.Release();
  EXPECT_EQ(clicks, std::vector<TQORImageBtn*>{a});
  EXPECT_EQ(a->ButtonState(), 0);

  in.MoveTo(10, 10);  // client (0, 0)
  in.Press();
  // Client y is -1 here. The top edge has no extra row, so the release is outside and the count
  // stays at 1.
  in.MoveTo(10, 9);
  in.Release();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ImageButtonTest, GroupedReleaseOutsideKeepsTheDownState) {
  TQORImageBtn* a = AddButton(10, 10, 1);
  Show();
  TInputDriver in(*form);
  in.Click(20, 20);
  ASSERT_TRUE(a->Down());
  in.MoveTo(20, 20);
  in.Press();
  EXPECT_EQ(a->ButtonState(), 3);  // a button that is down is not pressed again
  // Leaving with the mouse held does not change the look either, because a grouped button that is
  // down stays in state 3 during tracking.
  in.MoveTo(200, 100);
  EXPECT_EQ(a->ButtonState(), 3);
  in.Release();
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->ButtonState(), 3);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ImageButtonTest, RightButtonDoesNotTrack) {
  TQORImageBtn* a = AddButton(10, 10);
  Show();
  TInputDriver in(*form);
  in.MoveTo(20, 20);
  in.Press(mbRight);
  EXPECT_FALSE(a->Tracking());
  EXPECT_EQ(a->ButtonState(), 0);
  in.Release(mbRight);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ImageButtonTest, ClickPassesTheModalResultEvenWhenZero) {
  TQORImageBtn* a = AddButton(10, 10);
  a->SetModalResult(mrOk);
  Show();
  TInputDriver in(*form);
  in.Click(20, 20);
  EXPECT_EQ(form->ModalResult(), mrOk);
  a->SetModalResult(mrNone);
  // Give the form another result first, so the reset can be seen. A click on a button with mrNone
  // overwrites mrCancel and does not leave it alone.
  form->SetModalResult(mrCancel);
  in.Click(20, 20);
  EXPECT_EQ(form->ModalResult(), mrNone);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ImageButtonTest, DisabledButtonGivesNoClick) {
  TQORImageBtn* a = AddButton(10, 10, 1);
  Show();
  a->SetEnabled(false);
  // Call the click routine directly, because a disabled control gets no mouse input. Being
  // disabled suppresses OnClick only; the group change still happens.
  a->ClickButton(true);
  EXPECT_TRUE(a->Down());  // the group still follows
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ImageButtonTest, HotStateFollowsEnterAndLeave) {
  TQORImageBtn* a = AddButton(10, 10);
  std::vector<std::string> log;
  a->OnMouseEnter = [&](TObject* s) { log.push_back(s == a ? "enter" : "?"); };
  a->OnMouseLeave = [&](TObject* s) { log.push_back(s == a ? "leave" : "?"); };
  Show();
  TInputDriver in(*form);
  in.MoveTo(20, 20);
  EXPECT_TRUE(a->MouseEntered());
  EXPECT_TRUE(a->MouseInControl());
  // The messages are sent again by hand while the state already matches. The handlers must fire on
  // a change of state only, so the log ends with one enter and one leave.
  a->Perform(CM_MOUSEENTER);  // a second enter changes nothing
  in.MoveTo(200, 100);
  EXPECT_FALSE(a->MouseEntered());
  EXPECT_FALSE(a->MouseInControl());
  a->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(ImageButtonTest, ChangesRepaint) {
  TQORImageBtn* a = AddButton(10, 10);
  // The changes run in this order on the same button and add up: the first one disables it, so the
  // others must repaint a disabled button too. Pictures need an explicit Changed, since setting
  // them raises no event.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"enabled", [&] { a->SetEnabled(false); }}, {"font", [&] { a->Font().SetSize(12); }},
      {"text", [&] { a->SetCaption("Scan"); }},   {"system colours", [&] { a->Perform(CM_SYSCOLORCHANGE); }},
      {"size", [&] { a->SetWidth(90); }},         {"pictures", [&] { a->PngObjects().Changed(nullptr); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    const int before = a->InvalidateCount();
    change();
    EXPECT_GT(a->InvalidateCount(), before);
  }
}

TEST_F(ImageButtonTest, SetPngObjectsCopiesTheSet) {
  TQORImageBtn* a = AddButton(10, 10);
  TQORImageBtn* b = AddButton(100, 10);
  auto up = testing::SolidPng(80, 30, 0xFF00FF00);
  a->PngObjects().SetPng(3, up.get());
  a->PngObjects().SetUpName("Images\\up.png");
  // The contents are copied into the set the second button already has. The address check at the
  // end makes sure that the two buttons do not share one set, where a later edit would alter both.
  b->SetPngObjects(a->PngObjects());
  EXPECT_EQ(b->PngObjects().Up().PixelARGB(5, 5), 0xFF00FF00u);
  EXPECT_EQ(b->PngObjects().UpName(), "Images\\up.png");
  EXPECT_NE(&b->PngObjects(), &a->PngObjects());
}

TEST_F(ImageButtonTest, StreamsItsPropertiesWithTheirDefaults) {
  TQORImageBtn* a = AddButton(10, 10, 3);
  a->SetName("Scan");
  // This has to follow the group index given above, because a button without a group ignores
  // SetDown.
  a->SetDown(true);
  a->SetSpacing(6);
  a->SetLeftMargin(0);  // equal to its streaming default: not written, read back as 3
  a->SetFontColor2(clWindowText);
  a->SetModalResult(mrOk);
  a->PngObjects().SetUpName("Images\\up.png");
  const std::string text = WriteComponent(*a);
  EXPECT_NE(text.find("GroupIndex = 3"), std::string::npos) << text;
  EXPECT_NE(text.find("Down = True"), std::string::npos);
  EXPECT_NE(text.find("Spacing = 6"), std::string::npos);
  EXPECT_NE(text.find("ModalResult = 1"), std::string::npos);
  EXPECT_NE(text.find("PngObjects.UpName = 'Images\\up.png'"), std::string::npos);
  // These are substring searches. "Margin" therefore also rules out CaptionTopMargin and
  // CaptionLeftMargin, while the space after "Color" keeps the search to names that end there.
  for (const char* absent :
       {"LeftMargin", "FontColor2", "Width", "Height", "Transparent", "Margin", "TabStop", "Color "})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;

  TForm other(nullptr);
  auto* copy = new TQORImageBtn(&other);
  copy->SetName("Scan");
  copy->SetParent(&other);
  // The text describes the button alone, so it is wrapped in a form object for the reader to match
  // Scan as a child of the form.
  ReadComponent(other, "object MainForm: TForm\n" + text + "end\n", "test.dfm");
  EXPECT_EQ(copy->GroupIndex(), 3);
  EXPECT_TRUE(copy->Down());
  EXPECT_EQ(copy->ButtonState(), 3);
  EXPECT_EQ(copy->Spacing(), 6);
  EXPECT_EQ(copy->LeftMargin(), 3);
  // clWindowText was not written, so the copy keeps the clBlack it was constructed with.
  EXPECT_EQ(copy->FontColor2(), clBlack);
  EXPECT_EQ(copy->ModalResult(), mrOk);
  EXPECT_EQ(copy->PngObjects().UpName(), "Images\\up.png");
}

}  // namespace
}  // namespace controls
