// Observer dispatch between threads: worker threads notify through one dispatcher while the observers that
// the main thread attached are asked, one at a time, under the dispatcher's lock.
#include <regsweep/observer/ObserverClass.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kWorkers = 4;
constexpr int kNotificationsEach = 1000;

// Counts what it is asked. A plain counter is enough: the dispatcher never asks two observers at once.
class TCountingObserver : public observer::TCustomObserver {
 public:
  explicit TCountingObserver(bool handles) : FHandles(handles) {}
  bool ProcessUpdate(observer::TCustomDispatch*) override {
    ++Asked;
    return FHandles;
  }
  int Asked = 0;

 private:
  bool FHandles;
};

void NotifyFromWorkers(observer::TCustomDispatch& dispatch) {
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&dispatch] {
      for (int n = 0; n < kNotificationsEach; ++n) dispatch.NotifyObservers();
    });
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

int main() {
  // Multiple dispatch: every observer is asked every time.
  observer::TCustomDispatch dispatch(true);
  TCountingObserver log(false);
  TCountingObserver status(true);
  dispatch.Attach(&log);
  dispatch.Attach(&status);

  // Only observers can be attached; anything else is refused and the list stays as it was.
  platform::TComponent notAnObserver;
  try {
    dispatch.Attach(&notAnObserver);
  } catch (const observer::EObserverNotSupport& e) {
    std::printf("refused: %s\n", e.what());
  }

  NotifyFromWorkers(dispatch);
  std::printf("multiple dispatch: log asked %d times, status %d times\n", log.Asked, status.Asked);
  const bool multipleOk = log.Asked == kWorkers * kNotificationsEach && status.Asked == log.Asked;

  // Single dispatch stops at the first observer that handles the notification; the last attached is asked
  // first, so the status observer takes every notification and the log sees none.
  log.Asked = status.Asked = 0;
  dispatch.SetMultipleDispatch(false);
  NotifyFromWorkers(dispatch);
  std::printf("single dispatch: log asked %d times, status %d times\n", log.Asked, status.Asked);
  const bool singleOk = log.Asked == 0 && status.Asked == kWorkers * kNotificationsEach;

  // The dispatcher does not own its observers: the host detaches them before they go.
  dispatch.Detach(&status);
  dispatch.Detach(&log);
  return multipleOk && singleOk ? 0 : 1;
}
