// The repair's thread and its hand-over.
#include "desk/RepairWorker.h"

#include <atomic>

#include "controls/DAKExecThread.h"
#include "ui/vcl/Application.h"

namespace desk {

struct TRepairHandOver {
  TRepairThread::TDone OnDone;  // interface thread only
  TRepairJob Job;
  TRepairRun Run;  // written by the worker before the exec thread starts
  std::atomic<bool> Delivered{false};
};

TRepairThread::TRepairThread(TRepairJob job, TDone onDone)
    : TThread(true), FHandOver(std::make_shared<TRepairHandOver>()) {
  FHandOver->OnDone = std::move(onDone);
  FHandOver->Job = std::move(job);
}

TRepairThread::~TRepairThread() {
  WaitFor();
  FHandOver->OnDone = nullptr;
  // The exec thread waits for the interface thread; let it finish before the thread goes.
  while (!FHandOver->Delivered) platform::Application().CheckSynchronize(5);
}

bool TRepairThread::Working() const { return !FHandOver->Delivered; }

const TRepairJob& TRepairThread::Job() const { return FHandOver->Job; }

void TRepairThread::Execute() {
  FHandOver->Run = RunRepairJob(FHandOver->Job);
  auto* exec = new controls::TDAKExecThread(nullptr);
  exec->OnExecute = [handOver = FHandOver](platform::TObject*) {
    handOver->Delivered = true;
    // The window may start another job from here, which replaces this thread: nothing of it is used after.
    if (const TRepairThread::TDone done = handOver->OnDone) done(handOver->Job, handOver->Run);
  };
  exec->Start();
}

}  // namespace desk
