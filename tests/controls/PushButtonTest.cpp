// The push button's kinds and their decay, options, drop-down menu, keys and mouse.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "GlyphTestSupport.h"
#include "controls/ColorHelpers.h"
// Through the unit's header, as a host includes it, so that the header is compiled with all its pieces.
#include "controls/QORButtons.h"
#include "ui/vcl/Streaming.h"
#include "ui/vcl/SystemMetrics.h"

namespace controls {
namespace {

using namespace platform;
using testing::ButtonFormTest;

// Builds one push button on a form, drives it through setters, simulated keys and mouse and a
// popup menu, and checks the state that results. SetUp puts the button at (10, 10), 80 wide and 23
// high, and the click positions and menu points below are worked out from that rectangle. Tests
// that need a window, focus or input call Show before they act. Those that open the menu with
// DoDropDownMenu let the application process its messages before reading the popup count or point.
// Properties that need no window are tested on buttons without an owner.
class PushButtonTest : public ButtonFormTest {
 protected:
  TQORButton* button = nullptr;
  void SetUp() override {
    ButtonFormTest::SetUp();
    button = Add<TQORButton>(10, 10, 80, 23);
  }
  // Makes a menu with the given number of items and hands it to the button. A second call destroys
  // the earlier menu, so a reference from the first call must not be used after it. The items
  // belong to the menu and go with it.
  TPopupMenu& Menu(int items = 2) {
    menu = std::make_unique<TPopupMenu>(nullptr);
    for (int i = 0; i < items; ++i) menu->Items().Add(new TMenuItem(menu.get()));
    button->SetDropDownMenu(menu.get());
    return *menu;
  }
  // The menu is made without an owner, so this pointer alone frees it. AFreedMenuIsForgotten
  // relies on that when it resets the pointer while the button still refers to the menu.
  std::unique_ptr<TPopupMenu> menu;
};

TEST_F(PushButtonTest, StandardKindsSetCaptionGlyphDefaultsAndModalResult) {
  struct Case {
    TQORBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  const Case cases[] = {
      {bkOK, "OK", mrOk, true, false},
      {bkCancel, "Cancel", mrCancel, false, true},
      {bkHelp, "&Help", mrNone, false, false},
      {bkYes, "&Yes", mrYes, true, false},
      {bkNo, "&No", mrNo, false, true},
      {bkClose, "&Close", mrNone, false, false},
      {bkAbort, "Abort", mrAbort, false, false},
      {bkRetry, "&Retry", mrRetry, false, false},
      {bkIgnore, "&Ignore", mrIgnore, false, false},
      {bkAll, "&All", mrAll, false, false},
  };
  for (const Case& c : cases) {
    // No owner, parent or window: setting a kind must fill in all these properties without them. A
    // new button for each kind also keeps one kind's values from showing up in the next.
    TQORButton b(nullptr);
    b.SetKind(c.Kind);
    EXPECT_EQ(b.GetKind(), c.Kind) << c.Caption;
    EXPECT_EQ(b.Caption(), c.Caption);
    EXPECT_EQ(b.ModalResult(), c.Result) << c.Caption;
    EXPECT_EQ(b.Default(), c.Default) << c.Caption;
    EXPECT_EQ(b.Cancel(), c.Cancel) << c.Caption;
    EXPECT_EQ(b.GetNumGlyphs(), 2) << c.Caption;
    // The strip holds two pictures side by side, so 36 pixels make 18 for each. The strip of bkAll
    // is one pixel higher than the others, hence the 19 below.
    EXPECT_EQ(b.GetGlyph().Width(), 36) << c.Caption;
    EXPECT_EQ(b.GetGlyph().Height(), c.Kind == bkAll ? 19 : 18) << c.Caption;
    EXPECT_FALSE(b.IsCustom());
    EXPECT_FALSE(b.IsCustomCaption());
  }
}

TEST_F(PushButtonTest, AStandardKindDecaysToCustomForGood) {
  button->SetKind(bkOK);
  button->SetModalResult(mrNone);
  EXPECT_EQ(button->GetKind(), bkCustom);
  // This brings back the exact value that bkOK implies, so every property matches the standard
  // kind again, and still the kind has to stay bkCustom.
  button->SetModalResult(mrOk);
  EXPECT_EQ(button->GetKind(), bkCustom);  // it never comes back by itself
  EXPECT_TRUE(button->IsCustom());

  TQORButton glyphed(nullptr), defaulted(nullptr);
  glyphed.SetKind(bkCancel);
  auto strip = testing::SolidStrip(16, {clRed});
  glyphed.SetGlyph(strip.get());
  EXPECT_EQ(glyphed.GetKind(), bkCustom);
  defaulted.SetKind(bkNo);
  // bkNo sets Cancel but not Default, so turning Default on departs from the kind even though
  // nothing the kind had set is taken away.
  defaulted.SetDefault(true);
  EXPECT_EQ(defaulted.GetKind(), bkCustom);
}

TEST_F(PushButtonTest, NonStandardKindsKeepWhatTheButtonHad) {
  button->SetCaption("Go");
  button->SetModalResult(mrRetry);
  auto strip = testing::SolidStrip(16, {clRed, clBlue});
  button->SetGlyph(strip.get());
  // The same button goes through all three kinds without being set up again, so a value lost under
  // one kind would also fail under those after it.
  for (TQORBtnKind kind : {bkDropDown, bkDropDownButton, bkCustom}) {
    button->SetKind(kind);
    EXPECT_EQ(button->GetKind(), kind);
    EXPECT_EQ(button->Caption(), "Go");
    EXPECT_EQ(button->ModalResult(), mrRetry);
    // Two colours of 16 pixels each make 32. A standard kind would have put in its own strip,
    // which is 36 wide.
    EXPECT_EQ(button->GetGlyph().Width(), 32);
  }
}

TEST_F(PushButtonTest, ChangingTheButtonColourRemakesTheGlyphAndEndsTheKind) {
  button->SetKind(bkOK);
  Show();
  // An index of -1 means that no picture is held for that state. Show has to come first, since the
  // check after the colour change proves something only if a picture was there to be dropped.
  ASSERT_NE(button->ButtonGlyph().Indexes()[bsUp], -1);
  const int before = button->InvalidateCount();
  button->QOROptions().SetButtonColor(clSilver);
  EXPECT_GT(button->InvalidateCount(), before);
  // Read before any messages are processed, because a repaint in between could make the picture
  // again and hide that it was dropped.
  EXPECT_EQ(button->ButtonGlyph().Indexes()[bsUp], -1);
  EXPECT_EQ(button->GetKind(), bkCustom);
  EXPECT_EQ(button->QOROptions().DarkButtonColor(), GetDarkenColor(clSilver, 100));
  EXPECT_EQ(button->QOROptions().LightButtonColor(), GetLightenColor(clSilver, 100));
}

TEST_F(PushButtonTest, CaptionIsCustomWhenItDiffersExactly) {
  button->SetKind(bkOK);
  EXPECT_FALSE(button->IsCustomCaption());
  // Differs from the kind's "OK" in case only, which is enough to make it the button's own
  // caption.
  button->SetCaption("ok");
  EXPECT_TRUE(button->IsCustomCaption());
  EXPECT_EQ(button->GetKind(), bkOK);  // the caption is not part of the kind
}

TEST_F(PushButtonTest, ALoadedCaptionSurvivesTheKind) {
  form->SetName("Form1");
  button->SetName("Button1");
  // Caption stands before Kind in the text, so the kind is set when the caption is already there
  // and would replace it if loading were treated like an ordinary SetKind. The names set above
  // match those in the text, so that the reader fills the existing button.
  ReadComponent(*form,
                "object Form1: TForm\n  object Button1: TQORButton\n    Caption = 'Proceed'\n    Kind = bkOK\n"
                "    QOROptions.Style = hls3D\n  end\nend\n",
                "form.dfm");
  EXPECT_EQ(button->Caption(), "Proceed");
  EXPECT_EQ(button->GetKind(), bkOK);
  EXPECT_EQ(button->QOROptions().Style(), hls3D);
  // Outside loading the kind's caption wins.
  button->SetKind(bkCancel);
  EXPECT_EQ(button->Caption(), "Cancel");
  // Written back: the kind, not the properties it implies, and the caption only when it is its own.
  const std::string text = WriteComponent(*form);
  EXPECT_NE(text.find("Kind = bkCancel"), std::string::npos) << text;
  EXPECT_EQ(text.find("Caption = 'Cancel'"), std::string::npos) << text;
  EXPECT_EQ(text.find("ModalResult"), std::string::npos) << text;
}

TEST_F(PushButtonTest, ACaptionOfADecayedKindIsWrittenAndReadBack) {
  // Each button decays before anything has asked for its kind, so the first to ask is the writer.
  struct Case {
    const char* Name;
    TQORBtnKind Kind;
    // A plain function pointer is enough, as the lambdas in the table capture nothing. Each of
    // them changes one property away from what its kind implies.
    void (*Decay)(TQORButton&);
    const char* Caption;
  };
  const Case cases[] = {
      {"modal result", bkOK, [](TQORButton& b) { b.SetModalResult(mrNone); }, "OK"},
      {"cancel", bkCancel, [](TQORButton& b) { b.SetCancel(false); }, "Cancel"},
      {"default", bkRetry, [](TQORButton& b) { b.SetDefault(true); }, "&Retry"},
  };
  for (const Case& c : cases) {
    // Source and target are separate forms with the same component names, so the text written from
    // one can be read into the other, and whatever the target ends up with came through the text.
    TForm source(nullptr);
    source.SetName("Form1");
    auto* written = new TQORButton(&source);
    written->SetName("Button1");
    written->SetKind(c.Kind);
    c.Decay(*written);
    const std::string text = WriteComponent(source);

    TForm target(nullptr);
    target.SetName("Form1");
    auto* read = new TQORButton(&target);
    read->SetName("Button1");
    ReadComponent(target, text, "form.dfm");
    EXPECT_EQ(read->Caption(), c.Caption) << c.Name << "\n" << text;
    // Once the kind is bkCustom it no longer implies a caption. The caption therefore has to be in
    // the text itself, even where it equals the old kind's, or the button read back would lose it.
    EXPECT_EQ(read->GetKind(), bkCustom) << c.Name;
    EXPECT_EQ(read->ModalResult(), written->ModalResult()) << c.Name;
    EXPECT_EQ(read->Default(), written->Default()) << c.Name;
    EXPECT_EQ(read->Cancel(), written->Cancel()) << c.Name;
  }
}

TEST_F(PushButtonTest, OptionsNotifyOnlyThroughTheirSetters) {
  TQOROptions& o = button->QOROptions();
  int count = button->InvalidateCount();
  // Tells whether the button was invalidated since the last call, and moves the mark forward. Each
  // check thus covers just the setters since the check before it, and adding or dropping a call
  // shifts what the next one sees.
  auto changed = [&] {
    const bool yes = button->InvalidateCount() > count;
    count = button->InvalidateCount();
    return yes;
  };
  o.SetStyle(hlsFlat);
  EXPECT_TRUE(changed());
  o.SetStyle(hlsFlat);
  EXPECT_FALSE(changed());
  o.SetGradient(true);
  EXPECT_TRUE(changed());
  o.SetBorderColor(clRed);
  EXPECT_TRUE(changed());
  EXPECT_EQ(o.LightBorderColor(), GetLightenColor(clRed, 100));
  o.SetDownColor(clBlue);
  o.SetHighlightTrack(false);
  // Covers both setters above at once: neither the down colour nor the tracking option may
  // invalidate the button.
  EXPECT_FALSE(changed());

  TQORButton other(nullptr);
  other.SetQOROptions(o);
  EXPECT_EQ(other.QOROptions().Style(), hlsFlat);
  EXPECT_EQ(other.QOROptions().DownColor(), clBlue);
  EXPECT_FALSE(other.QOROptions().HighlightTrack());
  EXPECT_EQ(other.QOROptions().LightBorderColor(), GetLightenColor(clRed, 100));
  // Only the values are taken over. The options object still belongs to the button that received
  // them, so later changes are reported to that button and not to the one copied from.
  EXPECT_EQ(other.QOROptions().GetOwner(), &other);
  EXPECT_THROW(other.QOROptions().Assign(&other.Font()), EConvertError);
}

TEST_F(PushButtonTest, SplitButtonOpensItsMenuOnlyFromTheArrowPart) {
  button->SetKind(bkDropDownButton);
  TPopupMenu& m = Menu();
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  Show();
  // The button covers x from 10 to 89 on the form and the arrow part is its last 15 pixels, 75 to
  // 89. This click lands on 74, the next one on 75.
  input->Click(10 + 80 - 16, 15);  // one pixel left of the arrow part
  EXPECT_EQ(m.PopupCount, 0);
  EXPECT_EQ(clicks, 1);
  input->Click(10 + 80 - 15, 15);
  EXPECT_EQ(m.PopupCount, 1);
  EXPECT_EQ(clicks, 1);  // the menu took the mouse: no click
  EXPECT_FALSE(button->MenuOpen());
  EXPECT_FALSE(button->ArrowPressed());
}

TEST_F(PushButtonTest, WholeDropDownButtonOpensOnPressAndOnSpace) {
  button->SetKind(bkDropDown);
  TPopupMenu& m = Menu();
  bool openWhileShown = false;
  // Runs while the menu is showing, the only time MenuOpen can be seen as true: by the time Click
  // returns, the menu has closed again.
  Application().PopupMenuLoop = [&](TPopupMenu&, TPoint) { openWhileShown = button->MenuOpen(); };
  Show();
  input->Click(20, 15);
  EXPECT_EQ(m.PopupCount, 1);
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(button->MenuOpen());
  button->SetFocus();
  input->PressKey(VK_SPACE);
  EXPECT_EQ(m.PopupCount, 2);
}

TEST_F(PushButtonTest, BeforeDropDownCanKeepTheMenuClosed) {
  button->SetKind(bkDropDown);
  TPopupMenu& m = Menu();
  int asked = 0;
  button->OnBeforeDropDownMenu = [&](TObject* sender, bool& dropDown) {
    EXPECT_EQ(sender, button);
    ++asked;
    dropDown = false;
  };
  Show();
  button->DoDropDownMenu();
  // Gives a menu that was only posted the chance to open. Without this, the count of 0 below would
  // prove nothing.
  Application().ProcessMessages();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(m.PopupCount, 0);
  EXPECT_FALSE(button->ArrowPressed());
}

TEST_F(PushButtonTest, MenuOpensBelowOrAboveAndAlignsToTheButton) {
  button->SetKind(bkDropDown);
  TPopupMenu& m = Menu(2);  // 2 + 2 x 19 = 40 pixels high
  Show();
  button->DoDropDownMenu();
  Application().ProcessMessages();
  // The left edge at 10 and the bottom at 10 + 23 = 33. With paRight the point moves to the right
  // edge, 10 + 80 = 90, and with paCenter to the middle, 10 + 40 = 50.
  EXPECT_EQ(m.PopupPoint, Point(10, 33));
  m.Alignment = paRight;
  button->DoDropDownMenu();
  Application().ProcessMessages();
  EXPECT_EQ(m.PopupPoint, Point(90, 33));
  m.Alignment = paCenter;
  form->SetTop(768 - 40);  // the button's bottom at 768 - 40 + 33: no room for 40 below
  button->DoDropDownMenu();
  Application().ProcessMessages();
  // The bottom is at 761 and 761 + 40 = 801 goes past the screen's 768, so the menu is placed with
  // its lower edge on the button's top: 738 - 40 = 698.
  EXPECT_EQ(m.PopupPoint, Point(50, 768 - 40 + 10 - 40));
  // Without readable metrics the border counts 2 and the menu is as high.
  SetNonClientMetricsReadable(false);
  form->SetTop(0);
  button->DoDropDownMenu();
  Application().ProcessMessages();
  // Put back only after the messages have run, since the menu is placed while they are processed.
  // The switch is not tied to this test's form, so leaving it off would reach into other tests.
  SetNonClientMetricsReadable(true);
  EXPECT_EQ(m.PopupPoint, Point(50, 33));
}

TEST_F(PushButtonTest, OwnerDrawnMenusAreMeasuredByTheirVisibleItems) {
  button->SetKind(bkDropDown);
  TPopupMenu& m = Menu(3);
  m.OwnerDraw = true;
  for (int i = 0; i < 3; ++i)
    m.Items().Items(i)->OnMeasureItem = [](TObject*, TCanvas& canvas, int&, int& height) {
      // The height shows which font the canvas carried: 100 with the screen's menu font, 1 with
      // another. At 1 each, the menu would need 4 pixels and fit below.
      height = canvas.Font().Name() == Screen().MenuFont.Name() ? 100 : 1;
    };
  m.Items().Items(1)->Visible = false;
  form->SetTop(600);  // 2 + 100 + 100 does not fit below 633; items measured in another font would
  Show();
  button->DoDropDownMenu();
  Application().ProcessMessages();
  // The button's top is at 600 + 10. Two visible items of 100 and the border of 2 make 202, giving
  // 408; counting the hidden item would give 308.
  EXPECT_EQ(m.PopupPoint.Y, 610 - 202);
}

TEST_F(PushButtonTest, AltDownOpensTheMenuFromTheKeyboard) {
  button->SetKind(bkDropDownButton);
  TPopupMenu& m = Menu();
  Show();
  button->SetFocus();
  // Alt is held down across the press of the arrow key and let go afterwards, because the
  // combination opens the menu.
  input->KeyDown(VK_MENU);
  input->PressKey(VK_DOWN);
  input->KeyUp(VK_MENU);
  EXPECT_EQ(m.PopupCount, 1);
  EXPECT_TRUE(button->Focused());
}

TEST_F(PushButtonTest, EnterAsTabMovesTheFocusInsteadOfClicking) {
  auto* next = Add<TQORButton>(100, 10, 80, 23);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  Show();
  button->SetFocus();
  input->PressKey(VK_RETURN);
  EXPECT_EQ(clicks, 1);
  button->SetEnterAsTab(true);
  input->PressKey(VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(next->Focused());
}

TEST_F(PushButtonTest, ArrowKeysGoToTheNamedNeighbours) {
  auto* right = Add<TQORButton>(100, 10, 80, 23);
  auto* below = Add<TQORButton>(10, 50, 80, 23);
  button->SetCtrlOnRight(right);
  button->SetCtrlOnBottom(below);
  button->SetCtrlOnLeft(button);  // itself: refused
  EXPECT_EQ(button->ControlOnLeft(), nullptr);
  Show();
  button->SetFocus();
  input->PressKey(VK_DOWN);
  EXPECT_TRUE(below->Focused());
  button->SetFocus();
  input->PressKey(VK_RIGHT);
  EXPECT_TRUE(right->Focused());
  below->SetEnabled(false);  // cannot take the focus: the platform's arrow handling runs
  button->SetFocus();
  input->PressKey(VK_DOWN);
  // Checks only that the focus left the button. Which control receives it is up to the platform's
  // handling and is not fixed here.
  EXPECT_FALSE(button->Focused());
  // The button still names this control as its right neighbour, so it has to drop the pointer when
  // the control goes, or the next arrow key would use freed memory.
  delete right;
  EXPECT_EQ(button->ControlOnRight(), nullptr);
}

TEST_F(PushButtonTest, AFreedMenuIsForgotten) {
  Menu();
  menu.reset();
  EXPECT_EQ(button->DropDownMenu(), nullptr);
}

TEST_F(PushButtonTest, HotTrackingFollowsTheOption) {
  int enters = 0, leaves = 0;
  button->OnMouseEnter = [&](TObject*) { ++enters; };
  button->OnMouseLeave = [&](TObject*) { ++leaves; };
  Show();
  input->MoveTo(20, 15);
  EXPECT_TRUE(button->MouseInControl());
  input->MoveTo(200, 150);
  EXPECT_FALSE(button->MouseInControl());
  button->QOROptions().SetHighlightTrack(false);
  // Taken after the option is changed, so that a repaint caused by the change itself is not
  // counted against the mouse move.
  const int repaints = button->RepaintCount();
  input->MoveTo(20, 15);
  EXPECT_FALSE(button->MouseInControl());
  EXPECT_EQ(button->RepaintCount(), repaints);
  // The events do not depend on the option: one enter came with tracking on and one with it off.
  // Only the hot state and its repaint are switched off.
  EXPECT_EQ(enters, 2);
  input->MoveTo(200, 150);
  EXPECT_EQ(leaves, 2);
}

TEST_F(PushButtonTest, DoubleClickIsTwoClicks) {
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  Show();
  // Windows reports the second press of a double click with a message of its own. A button that
  // handled only ordinary presses would count one click here.
  input->DoubleClick(20, 15);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PushButtonTest, HelpAndCloseKindsActOnTheirOwn) {
  button->SetKind(bkHelp);
  form->HelpContext = 42;
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  Show();
  button->Click();
  EXPECT_EQ(Application().LastHelpContext, 42);
  // The help call takes the place of the click, so OnClick does not run. The context of 42 was
  // found on the form, as the button was given none.
  EXPECT_EQ(clicks, 0);
  form->HelpContext = 0;
  button->Click();  // no help context anywhere: an ordinary click
  EXPECT_EQ(clicks, 1);
  button->SetKind(bkClose);
  button->Click();
  EXPECT_FALSE(form->Visible());
  // Still 1 from the help button's ordinary click: closing the form does not call OnClick either.
  EXPECT_EQ(clicks, 1);
}

TEST_F(PushButtonTest, GlyphPropertiesClipAndIgnore) {
  button->SetNumGlyphs(9);
  EXPECT_EQ(button->GetNumGlyphs(), 4);
  button->SetMargin(-5);
  EXPECT_EQ(button->Margin(), -1);
  button->SetMargin(3);
  EXPECT_EQ(button->Margin(), 3);
  EXPECT_TRUE(button->DoubleBuffered);
  EXPECT_TRUE(button->ControlStyle & csReflector);
  EXPECT_EQ(button->Params().Style & 0xF, 0u);  // no window yet
  // Asking for the handle creates the window, and with it the style. The low four bits hold the
  // button's type, 0 before this and owner-drawn after it.
  button->Handle();
  EXPECT_EQ(button->Params().Style & 0xF, static_cast<uint32_t>(BS_OWNERDRAW));
}

}  // namespace
}  // namespace controls
