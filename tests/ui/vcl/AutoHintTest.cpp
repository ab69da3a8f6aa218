// The application's automatic hints: shown after the pause on the application clock, in the hint window
// class, below the cursor; hidden after the hide pause, on moving to another control, or when the
// control goes away.
#include <gtest/gtest.h>

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/HintWindow.h"
#include "ui/vcl/InputDriver.h"

namespace platform {
namespace {

// Tests automatic hints by moving a simulated mouse over two small controls and advancing the
// application clock by hand, so no real time passes. The fixture places controls a and b on a
// form, and each test watches Application().ActiveHintWindow() as the pauses run out. CountingHint
// stands in as the hint window class in one test and records what the application makes and shows.
class CountingHint : public THintWindow {
 public:
  explicit CountingHint(TComponent* owner) : THintWindow(owner) { ++Made; }
  void ActivateHint(const TRect& rect, const std::string& text) override {
    LastText = text;
    THintWindow::ActivateHint(rect, text);
  }
  // Static because the application creates the window and the test holds no pointer to it
  // beforehand. SetUp clears Made for each test, but LastText carries over.
  static inline int Made = 0;
  static inline std::string LastText;
};

class AutoHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    form = std::make_unique<TForm>(nullptr);
    // The form sits away from the screen origin so that client and screen coordinates differ in
    // the position checks.
    form->SetBounds(100, 50, 200, 100);
    a = Make(10, 10, "First hint");
    b = Make(60, 10, "Second hint");
    form->ShowForm();
    CountingHint::Made = 0;
  }
  void TearDown() override {
    form.reset();
    Application().Reset();
  }
  TGraphicControl* Make(int left, int top, const std::string& hint) {
    auto* c = new TGraphicControl(form.get());
    c->SetParent(form.get());
    c->SetBounds(left, top, 30, 20);
    c->SetHint(hint);
    c->SetShowHint(true);
    return c;
  }
  std::unique_ptr<TForm> form;
  TGraphicControl* a = nullptr;
  TGraphicControl* b = nullptr;
};

TEST_F(AutoHintTest, ShowsAfterThePauseBelowTheCursorAndHidesLater) {
  TInputDriver in(*form);
  in.MoveTo(15, 15);
  // One millisecond short of the 500 ms pause; the next step completes it.
  Application().AdvanceClock(499);
  EXPECT_EQ(Application().ActiveHintWindow(), nullptr);
  Application().AdvanceClock(1);
  THintWindow* hint = Application().ActiveHintWindow();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->Caption(), "First hint");
  // The cursor at (15, 15) in the form is (115, 65) on screen; the hint opens at that x and 20
  // pixels lower, at 85.
  EXPECT_EQ(hint->Left(), 100 + 15);
  EXPECT_EQ(hint->Top(), 50 + 15 + 20);
  const TRect want = hint->CalcHintRect(1024, "First hint");
  EXPECT_EQ(hint->Width(), want.Width());
  // The hint stays for 2500 ms, again tested on both sides of the limit.
  Application().AdvanceClock(2499);
  EXPECT_NE(Application().ActiveHintWindow(), nullptr);
  Application().AdvanceClock(1);
  EXPECT_EQ(Application().ActiveHintWindow(), nullptr);
}

TEST_F(AutoHintTest, MovingOnRestartsThePauseForTheNextControl) {
  TInputDriver in(*form);
  in.MoveTo(15, 15);
  Application().AdvanceClock(600);
  ASSERT_NE(Application().ActiveHintWindow(), nullptr);
  // Entering another control hides the old hint at once, and the new one waits a full pause.
  in.MoveTo(65, 15);
  EXPECT_EQ(Application().ActiveHintWindow(), nullptr);
  Application().AdvanceClock(300);
  in.MoveTo(66, 16);  // still on the same control: the pause runs on
  // 300 + 200 reaches the 500 ms counted from entering b. Had the small move restarted the pause,
  // only 200 would have passed and no hint would show.
  Application().AdvanceClock(200);
  ASSERT_NE(Application().ActiveHintWindow(), nullptr);
  EXPECT_EQ(Application().ActiveHintWindow()->Caption(), "Second hint");
  in.MoveTo(150, 80);  // the form itself has no hint
  Application().AdvanceClock(1000);
  EXPECT_EQ(Application().ActiveHintWindow(), nullptr);
}

TEST_F(AutoHintTest, UsesTheHintWindowClassAndSkipsControlsWithoutHints) {
  // The hint class is given as a function that makes the window, so a descendant can be used
  // without the application knowing its type.
  Application().HintWindowClass = [](TComponent* owner) { return new CountingHint(owner); };
  TInputDriver in(*form);
  b->SetShowHint(false);
  in.MoveTo(65, 15);
  Application().AdvanceClock(1000);
  // A control with its hint switched off must not even cause a window to be created.
  EXPECT_EQ(CountingHint::Made, 0);
  in.MoveTo(15, 15);
  Application().AdvanceClock(500);
  EXPECT_EQ(CountingHint::Made, 1);
  EXPECT_EQ(CountingHint::LastText, "First hint");
  EXPECT_NE(dynamic_cast<CountingHint*>(Application().ActiveHintWindow()), nullptr);
  Application().ShowHint = false;
  // Leaving a and coming back counts as a new entry, which would normally start a pause; with the
  // application's ShowHint off, Made stays at 1.
  in.MoveTo(150, 80);
  in.MoveTo(15, 15);
  Application().AdvanceClock(1000);
  EXPECT_EQ(CountingHint::Made, 1);
}

TEST_F(AutoHintTest, ControlFreedDuringThePauseShowsNothing) {
  TInputDriver in(*form);
  in.MoveTo(15, 15);
  // The pause for a is already running, so the application has to forget the control when it is
  // destroyed instead of using a dead pointer later.
  delete a;
  Application().AdvanceClock(1000);
  EXPECT_EQ(Application().ActiveHintWindow(), nullptr);
}

}  // namespace
}  // namespace platform
