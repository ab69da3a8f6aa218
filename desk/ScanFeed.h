// What the scanning thread tells the interface thread: events queued under a lock, handed over by an exec
// thread that runs the hand-over on the interface thread, which applies them to the scan's state and then
// notifies the observers of the window. At most one hand-over waits at a time; progress is coalesced, so a
// scan of millions of entries costs the interface thread only what it has time to show.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/ScanResult.h"
#include "engine/ScanTypes.h"

namespace observer {
class TCustomDispatch;
}  // namespace observer

namespace desk {

// The scan as the window shows it; read and changed on the interface thread only.
struct TScanState {
  std::vector<cli::TCategoryResult> Categories;  // in the order they began
  std::string Current;                           // the running category's value name
  int32_t CurrentProgress = 0, TotalProgress = 0;
  std::string ProgressText;
  bool Running = false, Finished = false, Aborted = false;
  std::string Error;  // why the scan stopped, when it failed
  bool FileTree = true;
  int Found() const;  // not excluded
  int Excluded() const;
};

class TScanFeed : public std::enable_shared_from_this<TScanFeed> {
 public:
  explicit TScanFeed(observer::TCustomDispatch* dispatch) : FDispatch(dispatch) {}

  // Scanning thread.
  void Begin(engine::TScanType t);
  void Progress(engine::TScanType t, int32_t current, int32_t total, const std::string& text);
  void Found(cli::TFindingFields finding);
  void End(engine::TScanType t);
  void Abort(engine::TScanType t);
  void Finish(const std::string& error, bool fileTree);
  bool AbortRequested() const { return FAbortRequested; }

  // Interface thread.
  void RequestAbort() { FAbortRequested = true; }
  const TScanState& State() const { return FState; }
  TScanState& State() { return FState; }
  // The window is going: hand-overs still on their way apply nothing and notify no one.
  void Detach();
  // Whether a hand-over is on its way.
  bool Pending();
  // Hand-overs made, for tests that check the interface thread was not asked once per event.
  int HandOvers() const { return FHandOvers; }

 private:
  struct TEvent {
    enum TKind { ekBegin, ekProgress, ekFound, ekEnd, ekAbort, ekFinish } Kind;
    engine::TScanType Category = engine::stRegistryIntegrity;
    int32_t Current = 0, Total = 0;
    std::string Text;  // progress text or the finish's error
    cli::TFindingFields Finding;
    bool FileTree = true;
  };
  void Queue(TEvent e);
  void HandOver();  // interface thread
  void Apply(const TEvent& e);

  observer::TCustomDispatch* FDispatch;
  std::mutex FLock;
  std::vector<TEvent> FQueue;  // under FLock
  bool FPending = false;       // under FLock
  std::atomic<bool> FAbortRequested{false};
  TScanState FState;
  int FHandOvers = 0;
};

}  // namespace desk
