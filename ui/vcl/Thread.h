// TThread: a worker thread that runs Execute, can hand a method to the user-interface thread and wait
// for it (Synchronize, run when the interface thread processes messages or checks for such methods),
// and can free itself when it ends (FreeOnTerminate). A thread made suspended starts with Start.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "ui/base/Persistent.h"

namespace platform {

enum TThreadPriority : uint8_t { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread : public TObject {
 public:
  explicit TThread(bool createSuspended);
  // Ends a running thread by Terminate and WaitFor; never call it on a FreeOnTerminate thread that runs.
  ~TThread() override;
  void Start();
  void Resume() { Start(); }
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  // Waits until Execute has returned; the interface thread keeps running synchronized methods meanwhile.
  void WaitFor();
  bool Finished() const { return FFinished; }
  bool FreeOnTerminate = false;
  TThreadPriority Priority = tpNormal;
  TNotifyEvent OnTerminate;

 protected:
  virtual void Execute() = 0;
  // Runs method on the interface thread and returns when it has run (at once when called there).
  void Synchronize(std::function<void()> method);

 private:
  void Run();
  std::thread FThread;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FStarted{false};
  std::mutex FLock;  // guards starting and joining
};

}  // namespace platform
