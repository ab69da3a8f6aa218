// Repair and undo on a thread of their own, so that the window repaints while a large hive is written: the
// job runs there, and its run is handed back to the interface thread by an exec thread, as the scan's events
// are.
#pragma once

#include <functional>
#include <memory>

#include "desk/Repair.h"
#include "ui/vcl/Thread.h"

namespace desk {

// What the exec thread hands over; shared so that a window that goes first leaves it nothing to call.
struct TRepairHandOver;

class TRepairThread : public platform::TThread {
 public:
  using TDone = std::function<void(const TRepairJob& job, const TRepairRun& run)>;
  // Made suspended; Start runs it. onDone runs on the interface thread once the job has run.
  TRepairThread(TRepairJob job, TDone onDone);
  // Waits for the job, runs a hand-over on its way, and calls nothing afterwards.
  ~TRepairThread() override;
  const TRepairJob& Job() const;
  // Whether the job's run has not yet been handed over.
  bool Working() const;

 protected:
  void Execute() override;

 private:
  std::shared_ptr<TRepairHandOver> FHandOver;
};

}  // namespace desk
