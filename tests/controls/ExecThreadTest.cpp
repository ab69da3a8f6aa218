// The exec thread runs its method on the interface thread, with its object, and ends by itself.
#include <gtest/gtest.h>

#include <thread>

#include "controls/DAKExecThread.h"
#include "ui/vcl/Application.h"

namespace controls {
namespace {

using namespace platform;

class Probe : public TObject {};

TEST(ExecThreadTest, RunsOnExecuteOnTheInterfaceThreadWithItsObject) {
  Application().Reset();
  Probe probe;
  TObject* seen = nullptr;
  std::thread::id ranOn;
  bool terminated = false;
  auto* thread = new TDAKExecThread(&probe);
  EXPECT_TRUE(thread->FreeOnTerminate);
  EXPECT_EQ(thread->Priority, tpNormal);
  thread->OnExecute = [&](TObject* sender) {
    seen = sender;
    ranOn = std::this_thread::get_id();
  };
  thread->OnTerminate = [&](TObject*) { terminated = true; };
  // Made suspended: nothing runs before Start.
  EXPECT_FALSE(Application().CheckSynchronize(20));
  thread->Start();
  for (int i = 0; i < 200 && !seen; ++i) Application().CheckSynchronize(10);
  EXPECT_EQ(seen, &probe);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  for (int i = 0; i < 200 && !terminated; ++i) Application().CheckSynchronize(10);
  EXPECT_TRUE(terminated);
}

}  // namespace
}  // namespace controls
