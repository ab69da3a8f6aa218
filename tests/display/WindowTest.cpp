// The controls in real windows: an X server of the test's own (Xvfb), the SDL display, the real pointer and
// keyboard moved by xdotool, and the screen read back with import.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "XServer.h"
#include "controls/ImageButtonFormShape.h"
#include "controls/QORButtons.h"
#include "ui/display/HeadlessDisplay.h"
#include "ui/display/MessageLoop.h"
#include "ui/display/sdl/SdlDisplay.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/MessageForm.h"
#include "ui/vcl/PopupMenuWindow.h"
#include "ui/vcl/StdCtrls.h"
#include "ui/vcl/SystemMetrics.h"

namespace platform {
namespace {

using controls::TQORButton;
using controls::TQORSpeedButton;
using testing::TXServer;

constexpr int kFormLeft = 100, kFormTop = 80, kFormWidth = 320, kFormHeight = 140;

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    server = std::make_unique<TXServer>();
    if (!server->Running()) GTEST_SKIP() << "the window tests need an X server: " << server->Why();
    display = std::make_unique<TSdlDisplay>();
    loops = std::make_unique<TDisplayLoops>(*display);
    form = std::make_unique<TForm>(nullptr);
    form->SetCaption("regsweep window test");
    form->SetBounds(kFormLeft, kFormTop, kFormWidth, kFormHeight);
  }
  void TearDown() override {
    form.reset();
    loops.reset();
    display.reset();
    server.reset();
    Application().Reset();
  }

  template <class T>
  T* Add(int left, int top, int width, int height) {
    auto* c = new T(form.get());
    c->SetParent(form.get());
    c->SetBounds(left, top, width, height);
    return c;
  }

  // Shows the form and waits until its real window is up and drawn.
  void Show() {
    form->ShowForm();
    ASSERT_TRUE(PumpUntil([this] { return display->HasWindow(*form); }));
    Settle();
  }

  // Runs the display until the condition holds or the time is up; whether it held.
  bool PumpUntil(const std::function<bool()>& condition, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      Application().ProcessMessages();
      display->Sync();
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      display->WaitForInput(20);
    }
  }
  // Lets what the X server still holds arrive.
  void Settle(int ms = 200) {
    PumpUntil([] { return false; }, ms);
  }

  // The real pointer to a point of a control, in its client coordinates.
  void MoveTo(const TControl& c, int x, int y) {
    const TPoint p = c.ClientToScreen({x, y});
    ASSERT_TRUE(server->Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y)}));
    Settle(100);
  }
  void Mouse(const char* action) {
    ASSERT_TRUE(server->Xdotool({action, "1"}));
    Settle(100);
  }

  std::unique_ptr<TXServer> server;
  std::unique_ptr<TSdlDisplay> display;
  std::unique_ptr<TDisplayLoops> loops;
  std::unique_ptr<TForm> form;
};

TEST_F(RealWindowTest, ARealClickRaisesOnClickOnceAndTheCursorIsTheButtons) {
  auto* b = Add<TQORButton>(20, 20, 96, 25);
  b->Cursor = crHandPoint;
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  Show();
  MoveTo(*b, 40, 12);
  EXPECT_EQ(Application().MouseControl, b);
  EXPECT_EQ(display->CurrentCursor(), crHandPoint);
  ASSERT_TRUE(server->Xdotool({"click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return clicks > 0; }));
  Settle();
  EXPECT_EQ(clicks, 1);
  MoveTo(*form, 250, 100);
  EXPECT_EQ(display->CurrentCursor(), crArrow);
}

TEST_F(RealWindowTest, PressDragOutOfTheWindowAndReleaseGivesNoClick) {
  auto* b = Add<TQORButton>(20, 20, 96, 25);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  Show();
  MoveTo(*b, 40, 12);
  Mouse("mousedown");
  EXPECT_TRUE(b->Pushed());
  // Well outside the window: the button still has the mouse and shows released.
  MoveTo(*form, kFormWidth + 150, kFormHeight + 100);
  EXPECT_TRUE(PumpUntil([&] { return !b->Pushed(); }));
  EXPECT_EQ(Application().Capture(), b);
  Mouse("mouseup");
  Settle();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Application().Capture(), nullptr);
}

TEST_F(RealWindowTest, SpaceAndEnterClickTheFocusedButton) {
  Add<TQORButton>(20, 20, 96, 25);
  auto* b = Add<TQORButton>(130, 20, 96, 25);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  Show();
  b->SetFocus();
  // The keyboard goes to the window under the pointer on a server without a window manager.
  MoveTo(*form, 250, 100);
  ASSERT_TRUE(server->Xdotool({"key", "space"}));
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
  ASSERT_TRUE(server->Xdotool({"key", "Return"}));
  EXPECT_TRUE(PumpUntil([&] { return clicks == 2; }));
  // Tab moves the focus on, and Space then clicks the other button.
  ASSERT_TRUE(server->Xdotool({"key", "Tab"}));
  EXPECT_TRUE(PumpUntil([&] { return !b->Focused(); }));
  ASSERT_TRUE(server->Xdotool({"key", "space"}));
  Settle();
  EXPECT_EQ(clicks, 2);
}

TEST_F(RealWindowTest, ADropDownMenuOpensUnderTheMouseAndAnItemIsChosen) {
  auto* b = Add<TQORButton>(20, 20, 96, 25);
  b->SetKind(controls::bkDropDown);
  b->SetCaption("Menu");
  TPopupMenu menu(nullptr);
  int chosen[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    auto* item = new TMenuItem(&menu);
    item->Caption = "Item " + std::to_string(i);
    item->OnClick = [&chosen, i](TObject*) { ++chosen[i]; };
    menu.Items().Add(item);
  }
  b->SetDropDownMenu(&menu);
  Show();
  // The menu's loop runs while it shows; the second item is clicked from inside it, once it is up.
  bool menuWasReal = false;
  std::function<void()> clickSecond = [&] {
    TPopupMenuWindow* window = nullptr;
    for (TWinControl* w : Application().TopLevels())
      if (auto* m = dynamic_cast<TPopupMenuWindow*>(w)) window = m;
    if (!window || !display->HasWindow(*window)) {
      Application().Schedule(Application().TickCount() + 50, clickSecond);
      return;
    }
    menuWasReal = true;
    const TRect r = window->ItemRect(1);
    const TPoint p = window->ClientToScreen({r.Left + 20, (r.Top + r.Bottom) / 2});
    server->Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y), "click", "1"});
  };
  Application().Schedule(Application().TickCount() + 100, clickSecond);
  MoveTo(*b, 40, 12);
  ASSERT_TRUE(server->Xdotool({"click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return chosen[1] > 0; }, 5000));
  Settle();
  EXPECT_TRUE(menuWasReal);
  EXPECT_EQ(chosen[0], 0);
  EXPECT_EQ(chosen[1], 1);
  EXPECT_EQ(chosen[2], 0);
  EXPECT_FALSE(b->MenuOpen());
  EXPECT_EQ(menu.PopupCount, 1);
}

TEST_F(RealWindowTest, AMessageBoxIsAWindowOnTheScreenThatThePointerAndTheKeysAnswer) {
  Show();
  Application().MainForm = form.get();
  // Once the box's own window is up, the real pointer goes to a button (and clicks it) or rests on the box
  // while a key is pressed.
  struct Case {
    int Button;       // clicked, or -1
    const char* Key;  // pressed, or nullptr
    int Answer;
  } cases[] = {{1, nullptr, IDCANCEL}, {0, nullptr, IDOK}, {-1, "Escape", IDCANCEL}, {-1, "Return", IDOK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key ? c.Key : std::to_string(c.Button));
    bool wasReal = false;
    std::function<void()> answer = [&] {
      TMessageForm* box = nullptr;
      for (TWinControl* w : Application().TopLevels())
        if (auto* m = dynamic_cast<TMessageForm*>(w)) box = m;
      if (!box || !display->HasWindow(*box)) {
        Application().Schedule(Application().TickCount() + 50, answer);
        return;
      }
      wasReal = true;
      const TButton* b = box->Buttons()[c.Button < 0 ? 0 : static_cast<size_t>(c.Button)];
      const TPoint p = b->ClientToScreen({b->Width() / 2, b->Height() / 2});
      if (c.Key) {
        server->Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y - 40), "key", c.Key});
      } else {
        server->Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y), "click", "1"});
      }
    };
    Application().Schedule(Application().TickCount() + 100, answer);
    EXPECT_EQ(Application().MessageBox("Repair now, keeping a backup?", "Repair", MB_OKCANCEL), c.Answer);
    EXPECT_TRUE(wasReal);
    Settle(100);
  }
}

TEST_F(RealWindowTest, ASpeedButtonGroupLatchesUnderRealClicks) {
  TQORSpeedButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = Add<TQORSpeedButton>(20 + i * 80, 20, 74, 24);
    buttons[i]->SetCaption("B" + std::to_string(i));
    buttons[i]->SetGroupIndex(1);
  }
  Show();
  auto clickOn = [&](int i) {
    MoveTo(*buttons[i], 30, 12);
    ASSERT_TRUE(server->Xdotool({"click", "1"}));
    Settle();
  };
  clickOn(0);
  EXPECT_TRUE(buttons[0]->Down());
  clickOn(2);
  EXPECT_FALSE(buttons[0]->Down());
  EXPECT_TRUE(buttons[2]->Down());
  // Down stays down: the group does not allow all up.
  clickOn(2);
  EXPECT_TRUE(buttons[2]->Down());
  EXPECT_FALSE(buttons[1]->Down());
}

// The controls of the screenshot test, built the same way for both displays.
void BuildShotForm(TForm& f) {
  auto* b = new TQORButton(&f);
  b->SetParent(&f);
  b->SetBounds(20, 20, 96, 25);
  b->SetKind(controls::bkOK);
  auto* split = new TQORButton(&f);
  split->SetParent(&f);
  split->SetBounds(130, 20, 96, 25);
  split->SetKind(controls::bkDropDownButton);
  split->SetCaption("Split");
  auto* s = new TQORSpeedButton(&f);
  s->SetParent(&f);
  s->SetBounds(20, 70, 74, 24);
  s->SetCaption("Open");
  s->SetGroupIndex(1);
  s->SetDown(true);
}

TEST_F(RealWindowTest, TheWindowShowsTheHeadlessRenderingPixelForPixel) {
  // The same form on the headless display, the mouse on the first button.
  std::vector<uint32_t> headless;
  {
    THeadlessDisplay none;
    TForm f(nullptr);
    f.SetBounds(kFormLeft, kFormTop, kFormWidth, kFormHeight);
    BuildShotForm(f);
    f.ShowForm();
    Application().ProcessMessages();
    TInputDriver input(f);
    input.MoveTo(40, 32);
    Application().ProcessMessages();
    headless = f.Surface()->Bits();
  }
  BuildShotForm(*form);
  Show();
  MoveTo(*form, 40, 32);
  Settle(300);
  const std::vector<uint32_t> screen = server->Grab(form->Left(), form->Top(), kFormWidth, kFormHeight);
  ASSERT_EQ(screen.size(), headless.size());
  int differing = 0;
  for (size_t i = 0; i < screen.size(); ++i) differing += (screen[i] | 0xFF000000u) != (headless[i] | 0xFF000000u);
  EXPECT_EQ(differing, 0);
  // And it is not a blank window that happens to match: the hot button shows.
  EXPECT_NE(screen[static_cast<size_t>(32) * kFormWidth + 40], screen[static_cast<size_t>(130) * kFormWidth + 300]);
}

TEST_F(RealWindowTest, ClosingTheWindowEndsTheLoop) {
  Add<TQORButton>(20, 20, 96, 25);
  Application().MainForm = form.get();
  int closes = 0;
  form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  Show();
  ASSERT_TRUE(server->RequestClose("regsweep window test"));
  // A watchdog, so that a loop that does not end fails instead of hanging.
  Application().Schedule(Application().TickCount() + 5000, [] { Application().Terminate(); });
  RunApplication(*display);
  EXPECT_FALSE(Application().Terminated);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form->Showing());
  Settle();
  EXPECT_FALSE(display->HasWindow(*form));
}

TEST_F(RealWindowTest, AShapedFormIsAShapedWindowWithItsCornersCutAway) {
  Show();
  controls::SetFormShape(form->Handle(), kFormWidth, kFormHeight, 0, 40);
  Settle(300);
  // Xvfb has the SHAPE extension, so the window must have taken the shape.
  ASSERT_TRUE(display->IsShaped(*form));
  const std::vector<uint32_t> screen = server->Grab(form->Left(), form->Top(), kFormWidth, kFormHeight);
  ASSERT_FALSE(screen.empty());
  const uint32_t face = ColorToPixel(ColorToRGB(clBtnFace));
  EXPECT_NE(screen[0], face);  // the corner: the root window behind
  EXPECT_EQ(screen[static_cast<size_t>(kFormHeight / 2) * kFormWidth + kFormWidth / 2], face);
}

}  // namespace
}  // namespace platform
