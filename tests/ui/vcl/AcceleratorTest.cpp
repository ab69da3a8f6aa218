// Alt and a caption's marked letter: buttons and speed buttons click, others do not; the input driver's
// other real-window calls (double presses, the wheel, leaving the window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/vcl/Accelerators.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Buttons.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/StdCtrls.h"

namespace platform {
namespace {

// Drives a form with simulated input and checks which controls react. IsAccel is first tested
// alone against a table of captions; the fixture then builds a fresh form for each test and sends
// keys and mouse actions through TInputDriver. Handlers and the Recorder control append to logs,
// so the checks cover the order of events as well as their presence.
TEST(Accelerators, TheMarkedCharacterMatchesWithoutRegardToCase) {
  // A doubled ampersand is a literal one and marks nothing, so in "A && &B" only the B is marked.
  // An ampersand at the end has no letter to mark.
  const struct {
    char Key;
    const char* Caption;
    bool Match;
  } cases[] = {
      {'o', "&Open", true},  {'O', "&Open", true},   {'p', "&Open", false},  {'a', "S&ave", true},
      {'s', "S&ave", false}, {'&', "A && B", false}, {'b', "A && &B", true}, {'o', "Open", false},
      {'o', "Open&", false}, {'1', "Item &1", true},
  };
  // The cast keeps the key within 0 to 255 where char is signed.
  for (const auto& c : cases)
    EXPECT_EQ(IsAccel(static_cast<uint8_t>(c.Key), c.Caption), c.Match) << c.Key << " " << c.Caption;
}

class InputExtrasTest : public ::testing::Test {
 protected:
  // The application object is shared by all tests, so it is reset before and after each one;
  // TearDown frees the form first, while the application is still as the test left it.
  void SetUp() override {
    Application().Reset();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 100);
  }
  void TearDown() override {
    form.reset();
    Application().Reset();
  }
  template <class T>
  T* Add(int left, int top, const std::string& caption) {
    // The form is the owner and frees the control, so the returned pointer is good only while the
    // form lives.
    auto* c = new T(form.get());
    c->SetParent(form.get());
    c->SetBounds(left, top, 60, 24);
    c->SetCaption(caption);
    return c;
  }
  std::unique_ptr<TForm> form;
};

TEST_F(InputExtrasTest, AltAndTheLetterClickTheButtonThatMarksIt) {
  auto* open = Add<TButton>(0, 0, "&Open");
  auto* save = Add<TButton>(70, 0, "&Save");
  auto* print = Add<TSpeedButton>(140, 0, "&Print");
  auto* hidden = Add<TSpeedButton>(210, 0, "&Hide");
  hidden->SetVisible(false);
  std::vector<std::string> log;
  open->OnClick = [&](TObject*) { log.push_back("open"); };
  save->OnClick = [&](TObject*) { log.push_back("save"); };
  print->OnClick = [&](TObject*) { log.push_back("print"); };
  hidden->OnClick = [&](TObject*) { log.push_back("hidden"); };
  form->ShowForm();
  TInputDriver input(*form);
  input.SysChar('s');
  input.SysChar('P');
  // 'h' is marked only on the invisible button and 'x' on none, so neither adds to the log.
  input.SysChar('h');
  input.SysChar('x');
  // The same letter that clicked before must do nothing once its button is disabled.
  save->SetEnabled(false);
  input.SysChar('s');
  EXPECT_EQ(log, (std::vector<std::string>{"save", "print"}));
}

// Takes the wheel message in Dispatch before the base class sees it and logs the rest from the
// handlers the base class calls.
class Recorder : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  std::vector<std::string> Log;
  int Wheel = 0;
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_MOUSEWHEEL) {
      // The wheel distance is the signed high word of WParam: -240 travels as 0xFF10, and without
      // the int16_t cast it would be read as 65296.
      Wheel += static_cast<int16_t>(m.WParam >> 16);
      m.Result = 1;
      return;
    }
    TGraphicControl::Dispatch(m);
  }
  void DblClick() override { Log.push_back("double"); }
  void CMMouseLeave(TMessage& m) override {
    TGraphicControl::CMMouseLeave(m);
    Log.push_back("leave");
  }

 protected:
  void MouseDown(TMouseButton, TShiftState shift, int, int) override {
    Log.push_back(shift & ssDouble ? "down double" : "down");
  }
};

TEST_F(InputExtrasTest, ASecondPressIsADoubleClickWheelGoesToTheControlUnderTheMouseLeavingTells) {
  auto* r = Add<Recorder>(10, 10, "");
  form->ShowForm();
  TInputDriver input(*form);
  input.Click(20, 20);
  input.DoublePress();
  input.Release();
  // The first "down" comes from Click. The second press reports the double click before the
  // mouse-down that carries ssDouble.
  EXPECT_EQ(r->Log, (std::vector<std::string>{"down", "double", "down double"}));
  input.Wheel(-240);
  EXPECT_EQ(r->Wheel, -240);
  r->Log.clear();
  input.Leave();
  EXPECT_EQ(r->Log, (std::vector<std::string>{"leave"}));
  EXPECT_EQ(Application().MouseControl, nullptr);
  // A control without double clicks takes the second press as a plain one.
  r->ControlStyle &= ~static_cast<TControlStyle>(csDoubleClicks);
  r->Log.clear();
  // DoublePress takes no position, so the mouse must first be put back over the control it left.
  input.MoveTo(20, 20);
  input.DoublePress();
  input.Release();
  EXPECT_EQ(r->Log, (std::vector<std::string>{"down"}));
}

}  // namespace
}  // namespace platform
