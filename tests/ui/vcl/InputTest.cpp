// The input driver's message sequences, focus and dialog keys, and the push button's behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/HintWindow.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/Menus.h"
#include "ui/vcl/StdCtrls.h"

namespace platform {
namespace {

// Drives a form and its controls through a simulated mouse and keyboard and checks who receives
// what, in which order. Spies append each event to a log shared through the fixture, and buttons
// append their clicks to a list, so a single comparison covers order, target and missing or extra
// events. The driver takes positions in the client coordinates of its window, while a spy logs
// them relative to itself. Controls are mostly added before the form is shown, because showing it
// picks the first focus and makes the surface that paints reach.
class Spy : public TGraphicControl {
 public:
  Spy(TComponent* owner, std::vector<std::string>* log, std::string name)
      : TGraphicControl(owner), FLog(log), FTag(std::move(name)) {}
  void CMMouseEnter(TMessage& m) override {
    // The inherited handling runs first, so the log entry is made once the base class has dealt
    // with the message.
    TGraphicControl::CMMouseEnter(m);
    FLog->push_back(FTag + ":enter");
  }
  void CMMouseLeave(TMessage& m) override {
    TGraphicControl::CMMouseLeave(m);
    FLog->push_back(FTag + ":leave");
  }

 protected:
  void MouseDown(TMouseButton, TShiftState, int x, int y) override {
    FLog->push_back(FTag + ":down " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(TMouseButton, TShiftState, int x, int y) override {
    FLog->push_back(FTag + ":up " + std::to_string(x) + "," + std::to_string(y));
  }
  void Paint() override {
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(ClientRect());
  }

 private:
  // Not owned: the vector must outlive the spy. The fixture ensures this by destroying the form,
  // and with it the spies it owns, in TearDown while its own members still exist.
  std::vector<std::string>* FLog;
  std::string FTag;
};

// The form sits at (100, 50) on the screen so that mixing up screen and client coordinates changes
// a result instead of passing unnoticed. It is not shown here, which leaves each test free to add
// its controls first.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 50, 200, 100);
  }
  void TearDown() override {
    form.reset();
    Application().Reset();
  }
  std::unique_ptr<TForm> form;
  std::vector<std::string> log;
};

TEST_F(InputTest, EnterAndLeaveFollowTheMouse) {
  auto* a = new Spy(form.get(), &log, "a");
  auto* b = new Spy(form.get(), &log, "b");
  a->SetParent(form.get());
  b->SetParent(form.get());
  a->SetBounds(10, 10, 20, 20);
  b->SetBounds(40, 10, 20, 20);
  form->ShowForm();
  TInputDriver in(*form);
  in.MoveTo(15, 15);
  in.MoveTo(16, 16);  // staying inside sends nothing new
  in.MoveTo(45, 15);
  // Outside both spies, so the form itself is hovered. It also means that b is entered afresh
  // after being disabled below.
  in.MoveTo(100, 80);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:leave", "b:enter", "b:leave"}));
  EXPECT_EQ(in.Hovered(), form.get());
  b->SetEnabled(false);
  log.clear();
  in.MoveTo(45, 15);  // a disabled control still gets enter, but no mouse button messages
  in.Press();
  in.Release();
  EXPECT_EQ(log, (std::vector<std::string>{"b:enter"}));
}

TEST_F(InputTest, APopUpChildIsNotHitInItsParentsCoordinates) {
  auto* a = new Spy(form.get(), &log, "a");
  a->SetParent(form.get());
  // Covers the whole client area, so any client position belongs to this spy unless the hint is
  // wrongly found there.
  a->SetBounds(0, 0, 200, 100);
  // A hint window parented to the form, shown at a screen place that, read as the form's client
  // coordinates, lies under the mouse.
  auto* hint = new THintWindow(form.get());
  hint->SetParent(form.get());
  form->ShowForm();
  hint->ActivateHint({30, 30, 80, 50}, "Tip");
  TInputDriver in(*form);
  in.MoveTo(40, 40);
  EXPECT_EQ(in.Hovered(), a);
  // Client (40, 40) is screen (140, 90), well away from the hint at 30 to 80 by 30 to 50. The
  // result is the form and not the spy, because a graphic control has no window of its own.
  EXPECT_EQ(FindControl(WindowFromPoint({140, 90})), form.get());
  EXPECT_EQ(FindControl(WindowFromPoint({40, 40})), hint);
}

TEST_F(InputTest, CaptureKeepsMouseMessagesOnThePressedControl) {
  auto* a = new Spy(form.get(), &log, "a");
  a->SetParent(form.get());
  a->SetBounds(10, 10, 20, 20);
  form->ShowForm();
  TInputDriver in(*form);
  in.MoveTo(12, 13);
  in.Press();
  EXPECT_TRUE(a->MouseCapture());
  // Far outside the control: the leave is still sent, but capture routes the release to the
  // pressed control, at (150 - 10, 90 - 10) = (140, 80) in its own coordinates.
  in.MoveTo(150, 90);
  in.Release();
  EXPECT_FALSE(a->MouseCapture());
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down 2,3", "a:leave", "a:up 140,80"}));
}

TEST_F(InputTest, PaintingReachesTheFormSurfaceAtTheControlsPlace) {
  auto* a = new Spy(form.get(), &log, "a");
  a->SetParent(form.get());
  a->SetBounds(10, 20, 5, 5);
  form->ShowForm();
  Application().ProcessMessages();
  TBitmap* s = form->Surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Pixel(10, 20), clRed);
  EXPECT_EQ(s->Pixel(14, 24), clRed);
  // Right and bottom edges are exclusive: 10 + 5 = 15 is the first column that keeps the form's
  // colour.
  EXPECT_EQ(s->Pixel(15, 20), ColorToRGB(clBtnFace));
  EXPECT_EQ(a->PaintCount(), 1);
  const int before = a->InvalidateCount();
  a->Invalidate();
  EXPECT_EQ(a->InvalidateCount(), before + 1);
  EXPECT_EQ(a->PaintCount(), 1);  // an invalidation paints only when messages are processed
  Application().ProcessMessages();
  EXPECT_EQ(a->PaintCount(), 2);
  // Unlike Invalidate, Repaint paints before it returns, so the paint count rises without
  // processing messages.
  a->Repaint();
  EXPECT_EQ(a->RepaintCount(), 1);
  EXPECT_EQ(a->PaintCount(), 3);
}

// Three controls in tab order: a default button, a cancel button and a plain control that takes
// focus without being a button. The tab order and the default flag are set before ShowForm, which
// chooses the first focused control from them.
class Buttons : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetBounds(10, 10, 60, 24);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    ok->TabOrder = 0;
    cancel = new TButton(form.get());
    cancel->SetParent(form.get());
    cancel->SetBounds(80, 10, 60, 24);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->TabOrder = 1;
    other = new TCustomControl(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 50, 60, 24);
    // Set by hand for the plain control; the buttons are tab stops without being told.
    other->TabStop = true;
    other->TabOrder = 2;
    ok->OnClick = [this](TObject*) { clicks.push_back("ok"); };
    cancel->OnClick = [this](TObject*) { clicks.push_back("cancel"); };
    form->ShowForm();
  }
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  TCustomControl* other = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(Buttons, FocusStartsOnFirstTabStopAndTabMovesIt) {
  EXPECT_EQ(form->ActiveControl(), ok);
  TInputDriver in(*form);
  in.PressKey(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), cancel);
  in.PressKey(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), other);
  // Shift must be held while Tab goes down to reverse the direction, hence separate calls in place
  // of PressKey: the focus goes from the plain control back to the cancel button.
  in.KeyDown(VK_SHIFT);
  in.PressKey(VK_TAB);
  in.KeyUp(VK_SHIFT);
  EXPECT_EQ(form->ActiveControl(), cancel);
}

TEST_F(Buttons, ActiveLookFollowsFocusAndDefault) {
  EXPECT_TRUE(ok->Active());
  cancel->SetFocus();
  EXPECT_FALSE(ok->Active());
  EXPECT_TRUE(cancel->Active());
  other->SetFocus();  // not a button: the default button is active again
  EXPECT_TRUE(ok->Active());
  EXPECT_FALSE(cancel->Active());
}

TEST_F(Buttons, EnterClicksTheActiveButtonAndEscapeTheCancelButton) {
  TInputDriver in(*form);
  // With the focus off both buttons, Enter has to fall back to the default one.
  other->SetFocus();
  in.PressKey(VK_RETURN);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(form->ModalResult(), mrOk);
  in.PressKey(VK_ESCAPE);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel"}));
  EXPECT_EQ(form->ModalResult(), mrCancel);
  cancel->SetFocus();
  in.PressKey(VK_RETURN);  // the focused button is the active one
  EXPECT_EQ(clicks.back(), "cancel");
}

TEST_F(Buttons, MouseClickNeedsReleaseInside) {
  TInputDriver in(*form);
  in.Click(20, 20);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
  in.MoveTo(20, 20);
  in.Press();
  EXPECT_TRUE(ok->Pushed());
  // Dragging off the button lifts it although the mouse is still held; the release out here ends
  // the press without a click, so the list keeps its single entry.
  in.MoveTo(190, 90);
  EXPECT_FALSE(ok->Pushed());
  in.Release();
  EXPECT_EQ(clicks.size(), 1u);
  in.Click(90, 20);
  EXPECT_EQ(form->ActiveControl(), cancel);  // pressing takes the focus
  EXPECT_EQ(clicks.back(), "cancel");
  // The count stays at two afterwards, since a disabled button gets no mouse button messages.
  cancel->SetEnabled(false);
  in.Click(90, 20);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Buttons, SpaceClicksOnRelease) {
  TInputDriver in(*form);
  // The first button already has the focus from showing the form. The key going down only pushes
  // it; the click waits for the key to come up, as with the mouse.
  in.KeyDown(VK_SPACE);
  EXPECT_TRUE(ok->Pushed());
  EXPECT_TRUE(clicks.empty());
  in.KeyUp(VK_SPACE);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

// A button that paints itself: the style bit makes its drawing arrive as CNDrawItem messages, and
// every such request is recorded with the state it was asked to show.
class OwnerDrawn : public TButton {
 public:
  using TButton::TButton;
  std::vector<uint32_t> States;

 protected:
  void CreateParams(TCreateParams& p) override {
    TButton::CreateParams(p);
    // Added after the inherited call, which fills in the button's own style first.
    p.Style |= BS_OWNERDRAW;
  }
  void CNDrawItem(TMessage& m) override {
    auto* item = reinterpret_cast<TDrawItemStruct*>(m.LParam);
    // Other state bits are masked off so that tests can compare whole values of just these two.
    States.push_back(item->itemState & (ODS_SELECTED | ODS_FOCUS));
    // Green is the middle byte, so this value equals clLime, which the test looks for on the
    // surface.
    item->hDC->FillRect(item->rcItem, 0x00FF00);
  }
};

TEST_F(InputTest, OwnerDrawnButtonGetsSelectedAndFocusStates) {
  auto* b = new OwnerDrawn(form.get());
  b->SetParent(form.get());
  b->SetBounds(10, 10, 30, 20);
  form->ShowForm();
  Application().ProcessMessages();
  ASSERT_FALSE(b->States.empty());
  EXPECT_EQ(b->States.back(), static_cast<uint32_t>(ODS_FOCUS));
  EXPECT_EQ(form->Surface()->Pixel(10, 10), clLime);
  TInputDriver in(*form);
  in.MoveTo(15, 15);
  in.Press();
  // No messages are processed by the test in between: the pushed look must have been drawn by the
  // time Press returns.
  EXPECT_EQ(b->States.back(), static_cast<uint32_t>(ODS_SELECTED | ODS_FOCUS));
  in.Release();
  EXPECT_EQ(b->States.back(), static_cast<uint32_t>(ODS_FOCUS));
}

TEST_F(InputTest, RightClickPopsUpTheMenuThroughTheHostLoop) {
  TPopupMenu menu(nullptr);
  auto* item = new TMenuItem(&menu);
  menu.Items().Add(item);
  int chosen = 0;
  item->OnClick = [&](TObject*) { ++chosen; };
  // Takes the place of the host's menu loop and chooses the first item at once, so the popup ends
  // without further input.
  Application().PopupMenuLoop = [&](TPopupMenu& m, TPoint) { m.Choose(m.Items().Items(0)); };
  auto* c = new Spy(form.get(), &log, "c");
  c->SetParent(form.get());
  c->SetBounds(0, 0, 50, 50);
  c->SetPopupMenu(&menu);
  form->ShowForm();
  TInputDriver in(*form);
  in.Click(5, 6, mbRight);
  EXPECT_EQ(menu.PopupCount, 1);
  // The menu point is in screen coordinates: (100 + 5, 50 + 6).
  EXPECT_EQ(menu.PopupPoint, Point(105, 56));
  EXPECT_EQ(chosen, 1);
}

TEST_F(InputTest, AReleaseGoesOnInItsOwnWindowAfterANestedLoopUsedTheDriverElsewhere) {
  // A click whose handler runs a loop of its own (a message box's), which a display feeds through the same
  // driver in the box's window; once it returns, the release that set it off ends where it began.
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetBounds(10, 10, 80, 25);
  TForm box(nullptr);
  box.SetBounds(150, 100, 120, 60);
  auto* b = new Spy(&box, &log, "b");
  b->SetParent(&box);
  b->SetBounds(0, 0, 120, 60);
  form->ShowForm();
  box.ShowForm();
  TInputDriver in(*form);
  int clicks = 0;
  button->OnClick = [&](TObject*) {
    ++clicks;
    // This runs while the outer release is still being handled. The driver is moved to the other
    // window and left there on purpose; the handler does not put it back.
    in.SetWindow(box);
    in.Click(30, 20);
  };
  in.Click(20, 15);
  EXPECT_EQ(clicks, 1);
  // The box's control is left once the mouse is back over the button.
  EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "b:down 30,20", "b:up 30,20", "b:leave"}));
  EXPECT_EQ(&in.Window(), form.get());
  // Window, position and hovered control must all be those of the outer click again, not the (30,
  // 20) used in the box.
  EXPECT_EQ(in.Position().X, 20);
  EXPECT_EQ(in.Position().Y, 15);
  EXPECT_EQ(in.Hovered(), button);
}

TEST_F(InputTest, ModalFormRunsUntilAResultIsSet) {
  form->ShowForm();
  // Scheduled before ShowModal because that call does not return until a result is set; this
  // callback, run from inside its loop, is what ends it.
  Application().Schedule(500, [this] { form->SetModalResult(mrYes); });
  EXPECT_EQ(form->ShowModal(), mrYes);
  // Exactly 500 because the application's clock is simulated: it starts at zero after Reset and
  // moves to the time of the scheduled call, with no real waiting.
  EXPECT_EQ(GetTickCount(), 500u);
  EXPECT_FALSE(form->Visible());
}

}  // namespace
}  // namespace platform
