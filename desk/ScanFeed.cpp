// The hand-over from the scanning thread to the interface thread.
#include "desk/ScanFeed.h"

#include "controls/DAKExecThread.h"
#include "observer/CustomDispatch.h"

namespace desk {

// Turns calls made on the scanning thread into queued events and replays them on the interface
// thread into one scan state. Queue starts a hand-over if none is waiting; HandOver takes the
// whole queue, applies it in order and notifies the observers once for the batch. The lock covers
// the queue and the pending flag only, so the state and the dispatch pointer must stay with the
// interface thread.
int TScanState::Found() const {
  int n = 0;
  for (const auto& c : Categories) n += static_cast<int>(c.Findings.size()) - c.Excluded;
  return n;
}

int TScanState::Excluded() const {
  int n = 0;
  for (const auto& c : Categories) n += c.Excluded;
  return n;
}

void TScanFeed::Begin(engine::TScanType t) { Queue({TEvent::ekBegin, t, 0, 0, {}, {}, true}); }
void TScanFeed::End(engine::TScanType t) { Queue({TEvent::ekEnd, t, 0, 0, {}, {}, true}); }
void TScanFeed::Abort(engine::TScanType t) { Queue({TEvent::ekAbort, t, 0, 0, {}, {}, true}); }
void TScanFeed::Found(cli::TFindingFields finding) {
  // The category here is a filler: Apply puts a finding into the category begun last, so Begin has
  // to come before its findings.
  Queue({TEvent::ekFound, engine::stRegistryIntegrity, 0, 0, {}, std::move(finding), true});
}
void TScanFeed::Finish(const std::string& error, bool fileTree) {
  Queue({TEvent::ekFinish, engine::stRegistryIntegrity, 0, 0, error, {}, fileTree});
}

void TScanFeed::Progress(engine::TScanType t, int32_t current, int32_t total, const std::string& text) {
  {
    std::lock_guard lock(FLock);
    // Only the latest progress matters to a person watching.
    if (!FQueue.empty() && FQueue.back().Kind == TEvent::ekProgress) {
      FQueue.back() = {TEvent::ekProgress, t, current, total, text, {}, true};
      return;
    }
  }
  // Called after the lock is released, because Queue takes the same mutex and it is not recursive.
  Queue({TEvent::ekProgress, t, current, total, text, {}, true});
}

void TScanFeed::Queue(TEvent e) {
  std::lock_guard lock(FLock);
  FQueue.push_back(std::move(e));
  if (FPending) return;  // the hand-over on its way takes this event too
  FPending = true;
  auto* exec = new controls::TDAKExecThread(nullptr);
  // The captured shared pointer keeps the feed alive until the hand-over has run; the feed must
  // therefore be owned by a shared_ptr.
  exec->OnExecute = [self = shared_from_this()](platform::TObject*) { self->HandOver(); };
  exec->Start();
}

bool TScanFeed::Pending() {
  std::lock_guard lock(FLock);
  return FPending;
}

void TScanFeed::Detach() { FDispatch = nullptr; }

void TScanFeed::HandOver() {
  std::vector<TEvent> events;
  {
    std::lock_guard lock(FLock);
    // Emptying the queue and clearing the flag under one lock means a later event starts a new
    // hand-over instead of being stranded.
    events.swap(FQueue);
    FPending = false;
  }
  if (!FDispatch) return;
  ++FHandOvers;
  for (const auto& e : events) Apply(e);
  FDispatch->NotifyObservers();
}

void TScanFeed::Apply(const TEvent& e) {
  switch (e.Kind) {
    case TEvent::ekBegin:
      FState.Categories.push_back({engine::ScanTypeName(e.Category), {}, 0, false});
      FState.Current = engine::ScanTypeName(e.Category);
      FState.CurrentProgress = 0;
      break;
    case TEvent::ekProgress:
      FState.Current = engine::ScanTypeName(e.Category);
      FState.CurrentProgress = e.Current;
      FState.TotalProgress = e.Total;
      FState.ProgressText = e.Text;
      break;
    case TEvent::ekFound:
      if (FState.Categories.empty()) break;
      FState.Categories.back().Findings.push_back(e.Finding);
      if (e.Finding.Excluded) ++FState.Categories.back().Excluded;
      break;
    case TEvent::ekEnd:
      FState.CurrentProgress = 100;
      break;
    case TEvent::ekAbort:
      if (!FState.Categories.empty()) FState.Categories.back().Aborted = true;
      FState.Aborted = true;
      break;
    case TEvent::ekFinish:
      FState.Running = false;
      FState.Finished = true;
      FState.Error = e.Text;
      FState.FileTree = e.FileTree;
      // A failed or aborted scan keeps the total it had reached.
      if (e.Text.empty() && !FState.Aborted) FState.TotalProgress = 100;
      break;
  }
}

}  // namespace desk
