// Several threads attaching, detaching and notifying at once. Meant to be run under ThreadSanitizer too:
// observers touch unguarded shared state, which is sound only if the dispatcher really serialises them.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "observer/ObserverClass.h"

using observer::TCustomDispatch;
using observer::TCustomObserver;
using observer::TThreadObjectList;

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 300;

// State shared by all observers. Calls and the busy flag are plain on purpose: only the lock guards them.
struct TShared {
  long Calls = 0;
  bool Busy = false;
  std::atomic<long> CallsCounted{0};
  std::atomic<int> Overlaps{0};
};

class TThreadProbe : public TCustomObserver {
 public:
  TThreadProbe(TShared& shared, std::thread::id owner) : FShared(shared), FOwner(owner) {}
  bool ProcessUpdate(TCustomDispatch* dispatcher) override {
    if (FShared.Busy) ++FShared.Overlaps;
    FShared.Busy = true;
    ++FShared.Calls;
    ++FShared.CallsCounted;
    if (std::this_thread::get_id() == FOwner) {
      ++AskedByOwner;
      // Re-entering the lock while other threads wait on it.
      dispatcher->Attach(&Helper);
      dispatcher->Detach(&Helper);
    }
    FShared.Busy = false;
    return true;
  }
  std::atomic<int> AskedByOwner{0};
  TCustomObserver Helper;

 private:
  TShared& FShared;
  std::thread::id FOwner;
};

TEST(Concurrency, ThreadsAttachNotifyAndDetachAtOnce) {
  TShared shared;
  TCustomDispatch dispatch(true);
  std::vector<std::unique_ptr<TThreadProbe>> probes(kThreads);
  std::vector<std::thread> threads;
  std::atomic<bool> go{false};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      probes[t] = std::make_unique<TThreadProbe>(shared, std::this_thread::get_id());
      while (!go) std::this_thread::yield();
      for (int r = 0; r < kRounds; ++r) {
        dispatch.Attach(probes[t].get());
        dispatch.NotifyObservers();  // own probe is listed once: asked exactly once on this thread
        dispatch.Detach(probes[t].get());
      }
    });
  }
  go = true;
  for (auto& th : threads) th.join();

  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(probes[t]->AskedByOwner, kRounds) << "thread " << t;
  EXPECT_EQ(shared.Overlaps, 0);
  EXPECT_EQ(shared.Calls, shared.CallsCounted.load());
  // Every list is empty again: a later observer is the only one asked.
  TThreadProbe last(shared, std::this_thread::get_id());
  dispatch.Attach(&last);
  const long before = shared.Calls;
  dispatch.NotifyObservers();
  EXPECT_EQ(shared.Calls - before, 1);
}

TEST(Concurrency, ModeSwitchesWhileOthersNotify) {
  TShared shared;
  TCustomDispatch dispatch(false);
  std::vector<std::unique_ptr<TThreadProbe>> probes;
  for (int i = 0; i < 3; ++i) probes.push_back(std::make_unique<TThreadProbe>(shared, std::thread::id()));
  for (auto& p : probes) dispatch.Attach(p.get());
  std::atomic<bool> stop{false};
  std::thread toggler([&] {
    for (bool m = true; !stop; m = !m) dispatch.SetMultipleDispatch(m);
  });
  std::vector<std::thread> notifiers;
  for (int t = 0; t < 4; ++t)
    notifiers.emplace_back([&] {
      for (int r = 0; r < kRounds; ++r) dispatch.NotifyObservers();
    });
  for (auto& th : notifiers) th.join();
  stop = true;
  toggler.join();
  // Each walk asks the last observer, and the others only in multiple mode.
  EXPECT_GE(shared.Calls, 4L * kRounds);
  EXPECT_LE(shared.Calls, 3L * 4 * kRounds);
  EXPECT_EQ(shared.Overlaps, 0);
}

TEST(Concurrency, ListOperationsFromManyThreads) {
  TThreadObjectList list;
  std::vector<std::thread> threads;
  std::atomic<int> misses{0};
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      platform::TObject a, b;
      for (int r = 0; r < kRounds; ++r) {
        list.Add(&a);
        list.Insert(0, &b);
        if (list.IndexOf(&a) < 0 || list.IndexOf(&b) < 0) ++misses;
        if (list.Extract(&b) != &b) ++misses;
        if (list.Remove(&a) < 0) ++misses;
        list.Enter();  // a check and its use under one hold
        if (list.Count() > 0) list.GetItem(list.Count() - 1);
        list.Leave();
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(misses, 0);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
