// Delay processes messages while the application clock runs; KillMessage takes one message out.
#include <gtest/gtest.h>

#include <vector>

// Through the unit's header, as a host includes it, so that the header is compiled with all its pieces.
#include "controls/QORButtonsType.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace controls {
namespace {

using namespace platform;

class Recorder : public TForm {
 public:
  using TForm::TForm;
  void Dispatch(TMessage& m) override {
    if (m.Msg >= WM_USER) {
      Seen.push_back({m.Msg, Application().TickCount()});
      return;
    }
    TForm::Dispatch(m);
  }
  std::vector<std::pair<uint32_t, uint32_t>> Seen;
};

class MessageHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { Application().Reset(); }
  void TearDown() override { Application().Reset(); }
};

TEST_F(MessageHelpersTest, DelayLetsTimeRunAndHandlesWhatArrives) {
  Recorder form(nullptr);
  const HWND h = form.Handle();
  Application().Schedule(20, [h] { PostMessage(h, WM_USER + 1, 0, 0); });
  Application().Schedule(35, [h] { PostMessage(h, WM_USER + 2, 0, 0); });
  Application().Schedule(80, [h] { PostMessage(h, WM_USER + 3, 0, 0); });
  Delay(50);
  EXPECT_EQ(form.Seen, (std::vector<std::pair<uint32_t, uint32_t>>{{WM_USER + 1, 20}, {WM_USER + 2, 35}}));
  EXPECT_EQ(GetTickCount(), 50u);
}

TEST_F(MessageHelpersTest, DelayOfNothingReturnsAtOnce) {
  Recorder form(nullptr);
  PostMessage(form.Handle(), WM_USER + 1, 0, 0);
  Delay(0);
  Delay(-5);
  EXPECT_EQ(GetTickCount(), 0u);
  EXPECT_TRUE(form.Seen.empty());  // not even queued messages are handled
  EXPECT_EQ(Application().QueueLength(), 1u);
}

TEST_F(MessageHelpersTest, KillMessageRemovesOneMessageOfThatWindow) {
  Recorder a(nullptr), b(nullptr);
  PostMessage(a.Handle(), WM_USER + 1, 0, 0);
  PostMessage(b.Handle(), WM_USER + 1, 0, 0);
  PostMessage(a.Handle(), WM_USER + 1, 0, 0);
  PostMessage(a.Handle(), WM_USER + 2, 0, 0);
  KillMessage(a.Handle(), WM_USER + 1);
  Application().ProcessMessages();
  EXPECT_EQ(a.Seen, (std::vector<std::pair<uint32_t, uint32_t>>{{WM_USER + 1, 0}, {WM_USER + 2, 0}}));
  EXPECT_EQ(b.Seen.size(), 1u);
}

TEST_F(MessageHelpersTest, AKilledQuitIsPostedAgainWithItsExitCode) {
  Recorder form(nullptr);
  PostQuitMessage(7);
  PostMessage(form.Handle(), WM_USER + 1, 0, 0);
  KillMessage(0, WM_QUIT);
  // The quit now stands behind the other message.
  Application().ProcessMessages();
  EXPECT_EQ(form.Seen.size(), 1u);
  EXPECT_TRUE(Application().Terminated);
  EXPECT_EQ(Application().ExitCode, 7);
}

}  // namespace
}  // namespace controls
