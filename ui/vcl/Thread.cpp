// Worker threads and their hand-over to the interface thread.
#include "ui/vcl/Thread.h"

#include "ui/vcl/Application.h"

namespace platform {

TThread::TThread(bool createSuspended) {
  if (!createSuspended) Start();
}

TThread::~TThread() {
  if (FThread.joinable()) {
    if (FThread.get_id() == std::this_thread::get_id()) {
      FThread.detach();
    } else {
      Terminate();
      WaitFor();
    }
  }
}

void TThread::Start() {
  std::lock_guard lock(FLock);
  if (FStarted.exchange(true)) return;
  FThread = std::thread([this] { Run(); });
}

void TThread::Run() {
  Execute();
  if (OnTerminate) Synchronize([this] { OnTerminate(this); });
  FFinished = true;
  if (FreeOnTerminate) {
    {
      // Start may still be storing the thread object.
      std::lock_guard lock(FLock);
      FThread.detach();
    }
    delete this;
  }
}

void TThread::WaitFor() {
  TApplication& app = Application();
  while (!FFinished) {
    if (app.IsMainThread())
      app.CheckSynchronize(5);
    else
      std::this_thread::yield();
  }
  std::lock_guard lock(FLock);
  if (FThread.joinable()) FThread.join();
}

void TThread::Synchronize(std::function<void()> method) { Application().Synchronize(std::move(method)); }

}  // namespace platform
