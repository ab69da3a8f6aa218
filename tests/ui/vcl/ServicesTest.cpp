// Timers, worker threads handing work to the interface thread, hint windows and system metrics.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/HintWindow.h"
#include "ui/vcl/SystemMetrics.h"
#include "ui/vcl/Thread.h"
#include "ui/vcl/Timer.h"

namespace platform {
namespace {

// Checks services that depend on the interface thread: the timer clock, methods handed over by
// worker threads, hint windows and system metrics. The test's own thread plays the interface
// thread, so time passes only through AdvanceClock, and handed-over methods run only when that
// thread waits or calls CheckSynchronize. The worker classes report back through atomics or fields
// that belong to the test and must outlive them. Application is shared by all the tests, so it is
// reset before and after each one.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Application().Reset(); }
  void TearDown() override { Application().Reset(); }
};

TEST_F(ServicesTest, TimerFiresOnTheClockWhileEnabled) {
  TTimer timer(nullptr);
  timer.SetEnabled(false);
  timer.SetInterval(1500);
  int fired = 0;
  timer.OnTimer = [&](TObject*) { ++fired; };
  Application().AdvanceClock(3000);
  EXPECT_EQ(fired, 0);
  timer.SetEnabled(true);
  // The interval counts from the enabling, not from the 3000 that passed while disabled: 1499 is
  // one short of 1500 and the next single step fires.
  Application().AdvanceClock(1499);
  EXPECT_EQ(fired, 0);
  Application().AdvanceClock(1);
  EXPECT_EQ(fired, 1);
  timer.OnTimer = [&](TObject* t) {
    ++fired;
    static_cast<TTimer*>(t)->SetEnabled(false);
  };
  // Several intervals fit into this step, yet only one more event comes, because the handler
  // disables the timer during the first.
  Application().AdvanceClock(10000);
  EXPECT_EQ(fired, 2);
}

class Worker : public TThread {
 public:
  // Created suspended, so Execute cannot start before this constructor has set FRan; the thread
  // runs from Start.
  explicit Worker(std::atomic<bool>* ranOnMain) : TThread(true), FRan(ranOnMain) {}
  std::thread::id Seen;

 protected:
  void Execute() override {
    Synchronize([this] {
      Seen = std::this_thread::get_id();
      *FRan = Application().IsMainThread();
    });
  }

 private:
  std::atomic<bool>* FRan;
};

TEST_F(ServicesTest, SynchronizeRunsOnTheInterfaceThread) {
  std::atomic<bool> onMain{false};
  Worker w(&onMain);
  w.Start();
  // Nothing else here serves the interface thread, so WaitFor itself has to run the handed-over
  // method, or both threads would wait for each other.
  w.WaitFor();
  EXPECT_TRUE(onMain);
  EXPECT_EQ(w.Seen, std::this_thread::get_id());
}

class SelfFreeing : public TThread {
 public:
  // The thread object deletes itself, so it must be created with new and not touched after Start.
  explicit SelfFreeing(std::atomic<int>* done) : TThread(true), FDone(done) { FreeOnTerminate = true; }
  // Counting in the destructor shows that the object was really deleted, not just that Execute
  // returned.
  ~SelfFreeing() override { ++*FDone; }

 protected:
  void Execute() override {
    Synchronize([] {});
  }

 private:
  std::atomic<int>* FDone;
};

TEST_F(ServicesTest, FreeOnTerminateDeletesTheThread) {
  std::atomic<int> done{0};
  (new SelfFreeing(&done))->Start();
  // The loop is bounded so that a thread that is never freed fails the check below instead of
  // hanging the test.
  for (int i = 0; i < 2000 && done == 0; ++i) Application().CheckSynchronize(5);
  EXPECT_EQ(done, 1);
}

// A thread whose synchronized method runs a loop of its own, as a message box shown from a hand-over does.
class NestingWorker : public TThread {
 public:
  NestingWorker(std::atomic<int>* outer, std::atomic<int>* inner) : TThread(true), FOuter(outer), FInner(inner) {}

 protected:
  void Execute() override {
    Synchronize([this] {
      if (++*FOuter > 1) return;  // run again from its own loop: the fault this looks for
      // Another thread hands its method over while this one's still runs; the nested loop runs it once.
      std::thread other([this] {
        class Inner : public TThread {
         public:
          explicit Inner(std::atomic<int>* n) : TThread(true), FN(n) {}

         protected:
          void Execute() override {
            Synchronize([this] { ++*FN; });
          }

         private:
          std::atomic<int>* FN;
        } inner(FInner);
        inner.Start();
        // This waits on the helper thread, so the inner method depends on the interface thread's
        // nested loop below to run it.
        inner.WaitFor();
      });
      for (int i = 0; i < 400 && *FInner == 0; ++i) Application().CheckSynchronize(5);
      Application().ProcessMessages();
      // Must come before the lambda ends, as destroying a std::thread that is still joinable
      // terminates the program.
      other.join();
    });
  }

 private:
  std::atomic<int>* FOuter;
  std::atomic<int>* FInner;
};

TEST_F(ServicesTest, ASynchronizedMethodThatRunsALoopRunsOnceAndOthersRunInIt) {
  std::atomic<int> outer{0}, inner{0};
  NestingWorker w(&outer, &inner);
  w.Start();
  for (int i = 0; i < 400 && !w.Finished(); ++i) Application().CheckSynchronize(5);
  w.WaitFor();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
  EXPECT_FALSE(Application().SyncPending());
}

TEST_F(ServicesTest, HintWindowShowsOnTopWithBorder) {
  THintWindow hint(nullptr);
  hint.ActivateHint({300, 200, 340, 220}, "Tip");
  EXPECT_TRUE(hint.Showing());
  // The 40 x 20 bounds lose one border pixel on each side, which leaves 38 x 18.
  EXPECT_EQ(hint.ClientRect(), Rect(0, 0, 38, 18));
  EXPECT_EQ(Application().TopLevels().back(), &hint);
  // Lets the pending paint run, since the pixels below are read from the surface.
  Application().ProcessMessages();
  TBitmap* s = hint.Surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Pixel(0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(s->Pixel(39, 19), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(s->Pixel(1, 1), ColorToRGB(clInfoBk));
  EXPECT_EQ(WindowFromPoint({310, 205}), hint.Handle());
  TRect need = hint.CalcHintRect(200, "Tip");
  EXPECT_GT(need.Width(), 6);
  EXPECT_EQ(need.Height(), hint.Canvas().TextHeight("A") + 2);
}

TEST_F(ServicesTest, MetricsAndTheirFallbackSeam) {
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 19);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), Screen().Height);
  TNonClientMetrics m;
  // 99 is a marker: a successful read replaces it with 1, and a failed one must leave it alone.
  m.iBorderWidth = 99;
  EXPECT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, &m));
  EXPECT_EQ(m.iBorderWidth, 1);
  SetNonClientMetricsReadable(false);
  m.iBorderWidth = 99;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, &m));
  EXPECT_EQ(m.iBorderWidth, 99);
  SetNonClientMetricsReadable(true);
  EXPECT_FALSE(ThemeServices().ThemesEnabled());
  EXPECT_EQ(MessageBox(0, "File not found", "Import", MB_OK), IDOK);
  ASSERT_EQ(Application().MessageBoxes.size(), 1u);
  EXPECT_EQ(Application().MessageBoxes[0].Text, "File not found");
}

}  // namespace
}  // namespace platform
