// Components, streaming, message dispatch and posting, clock and timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/vcl/Application.h"
#include "ui/vcl/Component.h"
#include "ui/vcl/Controls.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Streaming.h"

namespace platform {
namespace {

// Covers the base layer under the controls: ownership and removal notices, text streaming, window
// messages, and timers on a clock the tests move by hand. Probe is a component with two streamed
// properties and a reference it must drop when told; the recorder controls log what reaches them.
// Tests that use the message queue or the clock run in AppTest, which resets the shared
// application before and after, so ticks start from zero and no message is left from an earlier
// test.
class Probe : public TComponent {
 public:
  using TComponent::TComponent;
  TComponent* Ref = nullptr;
  std::vector<std::string> Log;
  int Spacing = 4;
  bool Custom = false;
  int LoadedCalls = 0;
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    // Drops the reference when its target is being removed; otherwise Ref would point at freed
    // memory.
    if (op == opRemove && c == Ref) Ref = nullptr;
  }
  void Loaded() override {
    TComponent::Loaded();
    ++LoadedCalls;
  }
  void DefineProperties(TPropertyList& list) override {
    TComponent::DefineProperties(list);
    // The last argument is the default: a Spacing of 4 is not written.
    list.AddInt(
        "Spacing", [this] { return Spacing; }, [this](int64_t v) { Spacing = static_cast<int>(v); }, 4);
    // Custom has no default, so the second test function decides, and it is written only while
    // true.
    list.AddBool(
        "Custom", [this] { return Custom; }, [this](bool v) { Custom = v; }, std::nullopt, [this] { return Custom; });
  }
};

TEST(ComponentTest, OwnerFreesOwnedAndReferencesAreCleared) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* a = new Probe(owner.get());
  auto* b = new Probe(owner.get());
  a->SetName("A");
  b->SetName("B");
  a->Ref = b;
  EXPECT_EQ(owner->ComponentCount(), 2);
  // Names are found without regard to case: "b" finds B.
  EXPECT_EQ(owner->FindComponent("b"), b);
  delete b;  // siblings are told
  EXPECT_EQ(a->Ref, nullptr);
  EXPECT_EQ(owner->ComponentCount(), 1);
  // A name must be a valid identifier, so it cannot start with a digit.
  EXPECT_THROW(a->SetName("1x"), EComponentError);
  auto* c = new Probe(owner.get());
  // Two components of one owner cannot share a name.
  EXPECT_THROW(c->SetName("A"), EComponentError);
}

TEST(ComponentTest, FreeNotificationAcrossOwners) {
  Probe holder(nullptr);
  auto other = std::make_unique<TComponent>(nullptr);
  holder.Ref = other.get();
  // The two have no owner in common, so the holder has to ask to be told when the other is freed.
  other->FreeNotification(&holder);
  other.reset();
  EXPECT_EQ(holder.Ref, nullptr);
}

TEST(PersistentTest, AssignFromForeignSourceRaises) {
  TPersistent a, b;
  try {
    // The base class knows nothing to copy, so it refuses even a source of its own class.
    a.Assign(&b);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TPersistent to a TPersistent");
  }
  EXPECT_THROW(a.Assign(nullptr), EConvertError);
}

TEST(StreamingTest, DefaultsAndStorageTestsAreNotWritten) {
  Probe p(nullptr);
  p.SetName("P1");
  std::string text = WriteComponent(p);
  EXPECT_EQ(text, "object P1: Probe\nend\n");
  p.Spacing = 2;
  p.Custom = true;
  p.Tag = 7;
  text = WriteComponent(p);
  // Tag comes first because DefineProperties lets the base class add its properties before its
  // own.
  EXPECT_EQ(text, "object P1: Probe\n  Tag = 7\n  Spacing = 2\n  Custom = True\nend\n");
  Probe q(nullptr);
  q.Spacing = 9;
  ReadComponent(q, text, "p.txt");
  EXPECT_EQ(q.Spacing, 2);
  EXPECT_TRUE(q.Custom);
  EXPECT_EQ(q.Tag, 7);
  // Loaded runs once, after the values are in, and the loading state is over by then.
  EXPECT_EQ(q.LoadedCalls, 1);
  EXPECT_FALSE(q.InState(csLoading));
}

TEST(StreamingTest, ADefaultValueReadsBackAsTheInitialValue) {
  // A property equal to its default is not written, so the reader keeps what the constructor set.
  Probe p(nullptr);
  p.SetName("P");
  Probe q(nullptr);
  q.Spacing = 11;
  ReadComponent(q, WriteComponent(p), "p.txt");
  EXPECT_EQ(q.Spacing, 11);
}

TEST(StreamingTest, NestedObjectsAndErrorsNameTheLine) {
  TForm form(nullptr);
  form.SetName("Form1");
  // Setting the colour also ends the use of the parent's font, so both lines appear in the text.
  form.Font().SetColor(clRed);
  std::string text = WriteComponent(form);
  EXPECT_NE(text.find("  Font.Color = clRed\n"), std::string::npos);
  EXPECT_NE(text.find("  ParentFont = False\n"), std::string::npos);
  TForm other(nullptr);
  ReadComponent(other, text, "f.dfm");
  EXPECT_EQ(other.Font().Color(), clRed);
  try {
    ReadComponent(other, "object X: TForm\n  Nope = 1\nend\n", "bad.dfm");
    FAIL();
  } catch (const EInputError& e) {
    // Lines count from 1: the unknown property stands on the second line of the text.
    EXPECT_EQ(e.Line, 2);
    EXPECT_NE(e.Message().find("bad.dfm:2"), std::string::npos);
  }
  EXPECT_THROW(ReadComponent(other, "object X: TForm\n  Width = abc\nend\n", "bad.dfm"), EInputError);
  // The text ends without "end", which is an error and not an implied close.
  EXPECT_THROW(ReadComponent(other, "object X: TForm\n", "bad.dfm"), EInputError);
}

class Recorder : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<uint32_t> Seen;
  void Dispatch(TMessage& m) override {
    // Answers a band of 100 user messages with WParam + 1, so even a WParam of 0 gives a nonzero
    // result. Everything else goes to the base class, which the control needs in order to work.
    if (m.Msg >= WM_USER && m.Msg < WM_USER + 100) {
      Seen.push_back(m.Msg);
      m.Result = static_cast<LRESULT>(m.WParam + 1);
      return;
    }
    TCustomControl::Dispatch(m);
  }
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { Application().Reset(); }
  void TearDown() override { Application().Reset(); }
};

TEST_F(AppTest, PerformIsSynchronousAndPostKeepsOrder) {
  TForm form(nullptr);
  auto* r = new Recorder(&form);
  r->SetParent(&form);
  // Perform returns the handler's result directly: 41 + 1 = 42.
  EXPECT_EQ(r->Perform(WM_USER + 1, 41, 0), 42);
  PostMessage(r->Handle(), WM_USER + 2, 0, 0);
  PostMessage(r->Handle(), WM_USER + 3, 0, 0);
  // Only the performed message has arrived; the posted ones wait in the queue until
  // ProcessMessages.
  EXPECT_EQ(r->Seen.size(), 1u);
  Application().ProcessMessages();
  EXPECT_EQ(r->Seen, (std::vector<uint32_t>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
}

TEST_F(AppTest, MessagesForFreedWindowsAreDroppedAndQuitStops) {
  TForm form(nullptr);
  auto* r = new Recorder(&form);
  r->SetParent(&form);
  // The handle is read while the control exists, as it is still needed after the delete.
  HWND h = r->Handle();
  PostMessage(h, WM_USER + 5, 0, 0);
  delete r;
  EXPECT_FALSE(PostMessage(h, WM_USER + 6, 0, 0));
  Application().ProcessMessages();  // the queued message finds no window
  auto* s = new Recorder(&form);
  s->SetParent(&form);
  PostQuitMessage(3);
  // Posted after the quit, so processing stops before reaching it and it stays in the queue.
  PostMessage(s->Handle(), WM_USER + 7, 0, 0);
  Application().ProcessMessages();
  EXPECT_TRUE(Application().Terminated);
  EXPECT_EQ(Application().ExitCode, 3);
  EXPECT_TRUE(s->Seen.empty());
  TMsg msg;
  EXPECT_TRUE(PeekMessage(&msg, s->Handle(), WM_USER + 7, WM_USER + 7, PM_REMOVE));
  // With that message taken out, nothing else may remain: the one for the freed window was
  // discarded.
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(AppTest, BroadcastStopsAtTheFirstAnswer) {
  TForm form(nullptr);
  auto* a = new Recorder(&form);
  auto* b = new Recorder(&form);
  a->SetParent(&form);
  b->SetParent(&form);
  TMessage m{WM_USER + 9, 0, 0, 0};
  // The first recorder answers 0 + 1 = 1, and a nonzero result ends the broadcast before b.
  form.Broadcast(m);
  EXPECT_EQ(a->Seen.size(), 1u);
  EXPECT_TRUE(b->Seen.empty());
}

// Counts the showing-changed notifications with the Showing they arrive at.
class ShowingRecorder : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<bool> Told;
  void CMShowingChanged(TMessage& m) override {
    TCustomControl::CMShowingChanged(m);
    Told.push_back(Showing());
  }
};

TEST_F(AppTest, WindowsAreToldWhenTheyStartAndStopShowing) {
  TForm form(nullptr);
  auto* outer = new ShowingRecorder(&form);
  auto* inner = new ShowingRecorder(&form);
  outer->SetParent(&form);
  inner->SetParent(outer);
  EXPECT_TRUE(inner->Told.empty());  // the form is not showing yet
  form.ShowForm();
  EXPECT_EQ(inner->Told, (std::vector<bool>{true}));
  EXPECT_EQ(outer->Told, (std::vector<bool>{true}));
  outer->Hide();
  // Hiding the outer window changes what inner shows, so inner is told although its own visibility
  // is untouched.
  EXPECT_EQ(inner->Told, (std::vector<bool>{true, false}));
  inner->Hide();  // already not showing: nothing new
  EXPECT_EQ(inner->Told, (std::vector<bool>{true, false}));
  // Inner becomes visible inside a hidden parent, which is no change in showing; the single new
  // entry comes from the next line.
  inner->Show();
  outer->Show();
  EXPECT_EQ(inner->Told, (std::vector<bool>{true, false, true}));
  inner->SetParent(nullptr);
  EXPECT_EQ(inner->Told, (std::vector<bool>{true, false, true, false}));
  // The form is showing, so gaining it as parent starts inner showing at once.
  inner->SetParent(&form);
  EXPECT_EQ(inner->Told, (std::vector<bool>{true, false, true, false, true}));
  form.Hide();
  EXPECT_EQ(outer->Told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AppTest, TimersRunOnTheApplicationClock) {
  std::vector<uint32_t> ticks;
  int id = Application().AddTimer(100, [&] { ticks.push_back(GetTickCount()); });
  Application().AdvanceClock(250);
  // The clock stops at each due time on its way to 250, so the callback reads 100 and 200, not the
  // final value.
  EXPECT_EQ(ticks, (std::vector<uint32_t>{100, 200}));
  EXPECT_EQ(GetTickCount(), 250u);
  Application().RemoveTimer(id);
  Application().AdvanceClock(500);
  EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(AppTest, MessageWaitAdvancesTheClock) {
  // The second argument makes the event reset itself when a wait succeeds, which the last wait
  // below depends on.
  HANDLE ev = CreateEvent(nullptr, false, false, nullptr);
  // Nothing is signalled, so the wait moves the application clock forward by its timeout instead
  // of sleeping.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, false, 50, QS_ALLINPUT), WAIT_TIMEOUT);
  EXPECT_EQ(GetTickCount(), 50u);
  // 80 is a point on the clock, not a delay: the clock stands at 50 and the message arrives at 80.
  Application().Schedule(80, [] { Application().PostMessage(0, WM_USER, 0, 0); });
  // A result equal to the number of handles means that a message arrived, not that a handle was
  // signalled.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, false, 100, QS_ALLINPUT), 1u);
  EXPECT_EQ(GetTickCount(), 80u);
  // Empties the queue so that the next wait can only be ended by the event.
  Application().ProcessMessages();
  SetEvent(ev);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, false, 100, QS_ALLINPUT), WAIT_OBJECT_0);
  // The previous wait used up the signal and nothing is scheduled, so an endless wait could never
  // finish; it fails instead of hanging.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, false, INFINITE, QS_ALLINPUT), WAIT_FAILED);
  CloseHandle(ev);
}

}  // namespace
}  // namespace platform
