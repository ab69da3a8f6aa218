// The message queue, clock, timers, worker-thread hand-over and window bookkeeping.
#include "ui/vcl/Application.h"

#include <algorithm>
#include <chrono>

#include "ui/vcl/Controls.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/HintWindow.h"

namespace platform {

// Keeps a message-driven interface going on a simulated millisecond clock. Posted messages and
// timer ticks share FQueue, timed actions wait in FScheduled ordered by time, and worker threads
// hand methods over through FSyncQueue. ProcessMessages drains the worker methods before each
// queued entry and paints once both queues are empty, while AdvanceClock and
// MsgWaitForMultipleObjects move the clock through FireNext. Automatic hints are built on the same
// scheduled actions. FSyncLock guards only the hand-over from workers; the queue, timers and
// window lists have no lock and belong to the interface thread.
TApplication& TApplication::Instance() {
  static TApplication app;
  return app;
}

TApplication& Application() { return TApplication::Instance(); }

// The instance is built on the first call of Instance, so the thread making that call counts as
// the interface thread from then on.
TApplication::TApplication() : FMainThread(std::this_thread::get_id()) {}
// Members are destroyed in reverse order of declaration, so without this the hint window would
// outlive the window lists and the handle map declared after it.
TApplication::~TApplication() { FHintWindow.reset(); }

bool TApplication::IsMainThread() const { return std::this_thread::get_id() == FMainThread; }

// Live windows keep their handles and their place in FTopLevels, and the handle and timer numbers
// go on counting, so an id held from before a reset does not come to mean something new.
void TApplication::Reset() {
  FQueue.clear();
  FInvalid.clear();
  FInvalidArea.clear();
  FTimers.clear();
  FScheduled.clear();
  FNow = 0;
  FCapture = nullptr;
  MouseControl = nullptr;
  CursorPos = {};
  KeyShift = 0;
  Terminated = false;
  ExitCode = 0;
  MainForm = nullptr;
  HintWindowClass = nullptr;
  OnHelp = nullptr;
  LastHelpContext = 0;
  PopupMenuLoop = nullptr;
  ModalLoop = nullptr;
  MessageBoxHandler = nullptr;
  MessageBoxes.clear();
  ShowHint = true;
  HintPause = 500;
  HintHidePause = 2500;
  FHintControl = nullptr;
  FHintWindow.reset();
  ++FHintGeneration;
}

void TApplication::PostMessage(HWND hwnd, uint32_t msg, WPARAM wParam, LPARAM lParam) {
  // The empty Callback marks the entry as a real message; a timer tick is queued with a Callback
  // and an empty message instead.
  FQueue.push_back({{hwnd, msg, wParam, lParam}, nullptr});
}

void TApplication::PostQuitMessage(int exitCode) { PostMessage(0, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

// Takes the first match in posting order. Timer ticks are passed over and stay queued; hwnd 0
// accepts every window, and a filter of 0 to 0 accepts every message.
bool TApplication::PeekMessage(TMsg& msg, HWND hwnd, uint32_t filterMin, uint32_t filterMax, bool remove) {
  for (auto it = FQueue.begin(); it != FQueue.end(); ++it) {
    if (it->Callback) continue;
    const TMsg& m = it->Msg;
    if (hwnd != 0 && m.hwnd != hwnd) continue;
    if ((filterMin != 0 || filterMax != 0) && (m.message < filterMin || m.message > filterMax)) continue;
    // Copied before the erase, because m refers into the entry being removed.
    msg = m;
    if (remove) FQueue.erase(it);
    return true;
  }
  return false;
}

void TApplication::Deliver(const TQueued& q) {
  if (q.Callback) {
    q.Callback();
    return;
  }
  // The target is looked up at delivery, not at posting. Handles start at 0x100, so a message
  // posted to window 0 finds no target here and can be seen only through PeekMessage.
  if (TWinControl* target = FindHandle(q.Msg.hwnd)) target->Perform(q.Msg.message, q.Msg.wParam, q.Msg.lParam);
}

void TApplication::ProcessMessages() {
  for (;;) {
    CheckSynchronize(0);
    if (FQueue.empty()) break;
    // The entry leaves the queue before it is delivered, so a handler that calls ProcessMessages
    // itself does not get the same entry again.
    TQueued q = std::move(FQueue.front());
    FQueue.pop_front();
    if (!q.Callback && q.Msg.message == WM_QUIT) {
      Terminated = true;
      ExitCode = static_cast<int>(q.Msg.wParam);
      return;
    }
    Deliver(q);
  }
  PaintPending();
}

void TApplication::AddTopLevel(TWinControl* window) {
  if (std::find(FTopLevels.begin(), FTopLevels.end(), window) == FTopLevels.end()) FTopLevels.push_back(window);
}

void TApplication::RemoveTopLevel(TWinControl* window) {
  std::erase(FTopLevels, window);
  std::erase(FInvalid, window);
  FInvalidArea.erase(window);
}

void TApplication::BringToFront(TWinControl* window) {
  RemoveTopLevel(window);
  // The back of the vector is the front of the z-order; WindowFromPoint searches from that end.
  FTopLevels.push_back(window);
}

void TApplication::InvalidateWindow(TWinControl* topLevel) {
  if (!topLevel) return;
  // No entry in FInvalidArea means the whole window, so a smaller area marked earlier must go.
  FInvalidArea.erase(topLevel);
  if (std::find(FInvalid.begin(), FInvalid.end(), topLevel) == FInvalid.end()) FInvalid.push_back(topLevel);
}

void TApplication::InvalidateWindow(TWinControl* topLevel, const TRect& area) {
  if (!topLevel) return;
  if (std::find(FInvalid.begin(), FInvalid.end(), topLevel) == FInvalid.end()) {
    FInvalid.push_back(topLevel);
    FInvalidArea[topLevel] = area;
  } else if (auto it = FInvalidArea.find(topLevel); it != FInvalidArea.end()) {
    it->second = UnionRect(it->second, area);
  }
}

void TApplication::PaintPending() {
  while (!FInvalid.empty()) {
    TWinControl* w = FInvalid.front();
    // Both marks are removed before painting, so an invalidation made during the paint is kept and
    // handled in a later round of this loop. A paint must not invalidate a showing window every
    // time, or the loop does not end.
    FInvalid.erase(FInvalid.begin());
    std::optional<TRect> area;
    if (auto it = FInvalidArea.find(w); it != FInvalidArea.end()) {
      area = it->second;
      FInvalidArea.erase(it);
    }
    if (w->Showing()) w->PaintTree(area);
  }
}

void TApplication::WindowDrawn(TWinControl& window, const TRect& area) {
  if (OnWindowDrawn && !IsRectEmpty(area)) OnWindowDrawn(window, area);
}

HWND TApplication::RegisterHandle(TWinControl* control) {
  HWND h = FNextHandle++;
  FHandles[h] = control;
  return h;
}

void TApplication::UnregisterHandle(HWND handle) { FHandles.erase(handle); }

TWinControl* TApplication::FindHandle(HWND handle) const {
  auto it = FHandles.find(handle);
  return it == FHandles.end() ? nullptr : it->second;
}

void TApplication::SetCapture(TControl* control) { FCapture = control; }

// Clears the application's raw pointers to a control that is going away. The hint is cancelled
// first so that its scheduled action cannot reach the control.
void TApplication::ForgetControl(TControl* control) {
  if (control == FHintControl) CancelHint();
  if (FCapture == control) FCapture = nullptr;
  if (MouseControl == control) MouseControl = nullptr;
  if (auto w = dynamic_cast<TWinControl*>(control)) RemoveTopLevel(w);
  if (MainForm && static_cast<TControl*>(MainForm) == control) MainForm = nullptr;
}

int TApplication::AddTimer(uint32_t interval, std::function<void()> onTimer) {
  int id = FNextTimer++;
  // An interval of 0 becomes 1; otherwise the timer would be due again at the same instant and
  // AdvanceClock would never get past it.
  FTimers.push_back({id, std::max<uint32_t>(interval, 1), FNow + std::max<uint32_t>(interval, 1), std::move(onTimer)});
  return id;
}

void TApplication::RemoveTimer(int id) {
  std::erase_if(FTimers, [id](const TTimerEntry& t) { return t.Id == id; });
}

// The time is absolute, not a delay. Actions with equal times run in the order they were
// scheduled, which the multimap keeps.
void TApplication::Schedule(uint32_t at, std::function<void()> action) { FScheduled.emplace(at, std::move(action)); }

// Writes at only when something is pending, so the caller must test the result first.
bool TApplication::NextDue(uint32_t& at) const {
  bool any = false;
  for (const TTimerEntry& t : FTimers) {
    if (!any || t.Due < at) at = t.Due;
    any = true;
  }
  if (!FScheduled.empty() && (!any || FScheduled.begin()->first < at)) {
    at = FScheduled.begin()->first;
    any = true;
  }
  return any;
}

bool TApplication::FireNext(uint32_t limit) {
  uint32_t at = 0;
  if (!NextDue(at) || at > limit) return false;
  // A due time can lie behind the clock after SetClock has jumped over it; the clock then stays
  // where it is.
  FNow = std::max(FNow, at);
  // Scheduled actions go before timers that are due at the same time. The action is moved out and
  // erased before it runs, since it may schedule others.
  if (!FScheduled.empty() && FScheduled.begin()->first <= FNow) {
    auto action = std::move(FScheduled.begin()->second);
    FScheduled.erase(FScheduled.begin());
    action();
    return true;
  }
  for (TTimerEntry& t : FTimers) {
    if (t.Due > FNow) continue;
    // Counted from the present time, so ticks missed in a jump collapse into one: with interval
    // 10, due at 10 and the clock set to 35, one tick is queued and the next is due at 45.
    t.Due = FNow + t.Interval;
    const int id = t.Id;
    // The tick arrives as a message, as a timer's does on the window system; a timer stopped in between
    // does not fire.
    FQueue.push_back({{}, [this, id] {
                        for (TTimerEntry& e : FTimers) {
                          if (e.Id != id) continue;
                          // Called through a copy, because the handler may remove its own timer or
                          // add one, which would destroy or move the entry.
                          auto fn = e.OnTimer;
                          fn();
                          return;
                        }
                      }});
    return true;
  }
  return true;
}

// Each firing is followed by its messages before the next is sought. From 0, advancing by 100 with
// a 30 ms timer ticks at 30, 60 and 90 and ends at 100.
void TApplication::AdvanceClock(uint32_t ms) {
  const uint32_t end = FNow + ms;
  while (FireNext(end)) ProcessMessages();
  FNow = std::max(FNow, end);
}

void TApplication::Synchronize(std::function<void()> method) {
  // The interface thread must run the method directly; queued, it would wait for itself.
  if (IsMainThread()) {
    method();
    return;
  }
  // The record lives on the worker's stack, which is valid because the worker does not leave
  // before Done is set.
  TSyncCall call{&method};
  std::unique_lock lock(FSyncLock);
  FSyncQueue.push_back(&call);
  FSyncCond.notify_all();
  // Runs with FSyncLock held, so the hook must not call SyncPending or CheckSynchronize.
  if (OnSyncPosted) OnSyncPosted();
  FSyncCond.wait(lock, [&] { return call.Done; });
}

bool TApplication::SyncPending() {
  std::lock_guard lock(FSyncLock);
  return !FSyncQueue.empty();
}

bool TApplication::CheckSynchronize(int timeoutMs) {
  std::unique_lock lock(FSyncLock);
  if (FSyncQueue.empty() && timeoutMs > 0)
    FSyncCond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !FSyncQueue.empty(); });
  bool ran = false;
  while (!FSyncQueue.empty()) {
    TSyncCall* call = FSyncQueue.front();
    FSyncQueue.pop_front();
    // The method runs unlocked so that other workers can queue theirs and the method itself can
    // call CheckSynchronize.
    lock.unlock();
    try {
      (*call->Method)();
    } catch (...) {
      // Its thread goes on; the error is the interface thread's, as the method's own code would be.
      lock.lock();
      call->Done = true;
      FSyncCond.notify_all();
      throw;
    }
    lock.lock();
    // Set under the lock. Once the lock is released the worker may return and take the record with
    // it, so call is not touched after this round. Workers share one condition, hence notify_all.
    call->Done = true;
    FSyncCond.notify_all();
    ran = true;
  }
  return ran;
}

bool TApplication::HelpContext(int context) {
  LastHelpContext = context;
  return OnHelp ? OnHelp(context) : false;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
  MessageBoxes.push_back({text, caption, flags});
  return MessageBoxHandler ? MessageBoxHandler(text, caption, flags) : 1;
}

bool PostMessage(HWND hwnd, uint32_t msg, WPARAM wParam, LPARAM lParam) {
  // Window 0 is accepted as a message without a window; any other handle must be registered.
  if (hwnd != 0 && !Application().FindHandle(hwnd)) return false;
  Application().PostMessage(hwnd, msg, wParam, lParam);
  return true;
}

LRESULT SendMessage(HWND hwnd, uint32_t msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* target = Application().FindHandle(hwnd);
  return target ? target->Perform(msg, wParam, lParam) : 0;
}

bool PeekMessage(TMsg* msg, HWND hwnd, uint32_t filterMin, uint32_t filterMax, uint32_t remove) {
  return Application().PeekMessage(*msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0);
}

void PostQuitMessage(int exitCode) { Application().PostQuitMessage(exitCode); }
uint32_t GetTickCount() { return Application().TickCount(); }

HWND GetCapture() {
  auto w = dynamic_cast<TWinControl*>(Application().Capture());
  // A control without a window of its own is answered for by its parent's handle.
  if (!w && Application().Capture()) w = Application().Capture()->Parent();
  return w && w->HandleAllocated() ? w->Handle() : 0;
}

HWND WindowFromPoint(TPoint screen) {
  const auto& tops = Application().TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    TWinControl* w = *it;
    if (!w->Showing()) continue;
    TPoint p = w->ScreenToClient(screen);
    // Turns client coordinates into coordinates of the whole window, so that its frame counts as a
    // hit: with an offset of (4,23), client point (-2,-10) becomes (2,13).
    p.X += w->ClientOffset().X;
    p.Y += w->ClientOffset().Y;
    if (!PtInRect({0, 0, w->Width(), w->Height()}, p)) continue;
    // The deepest windowed child under the point.
    TWinControl* hit = w;
    for (;;) {
      TControl* c = hit->ControlAtPos(hit->ScreenToClient(screen), true, true);
      auto child = dynamic_cast<TWinControl*>(c);
      if (!child) break;
      hit = child;
    }
    return hit->Handle();
  }
  return 0;
}

bool GetCursorPos(TPoint* p) {
  *p = Application().CursorPos;
  return true;
}

int16_t GetKeyState(int vk) {
  const TShiftState s = Application().KeyShift;
  bool down = (vk == VK_SHIFT && (s & ssShift)) || (vk == VK_CONTROL && (s & ssCtrl)) ||
              (vk == VK_MENU && (s & ssAlt)) || (vk == VK_LBUTTON && (s & ssLeft)) ||
              (vk == VK_RBUTTON && (s & ssRight));
  return down ? static_cast<int16_t>(0x8000) : 0;
}

HANDLE CreateEvent(void*, bool manualReset, bool initialState, const char*) {
  return new TWaitEvent{manualReset, initialState};
}
bool SetEvent(HANDLE event) {
  if (!event) return false;
  event->Signalled = true;
  return true;
}
bool ResetEvent(HANDLE event) {
  if (!event) return false;
  event->Signalled = false;
  return true;
}
bool CloseHandle(HANDLE handle) {
  delete handle;
  return true;
}

uint32_t MsgWaitForMultipleObjects(uint32_t count, const HANDLE* handles, bool waitAll, uint32_t timeout, uint32_t) {
  TApplication& app = Application();
  auto ready = [&]() -> std::optional<uint32_t> {
    if (waitAll) {
      bool all = count > 0;
      for (uint32_t i = 0; i < count; ++i) all = all && handles[i] && handles[i]->Signalled;
      if (all) return WAIT_OBJECT_0;
    } else {
      for (uint32_t i = 0; i < count; ++i) {
        if (handles[i] && handles[i]->Signalled) {
          // An auto-reset event is used up by the wait that reports it.
          if (!handles[i]->ManualReset) handles[i]->Signalled = false;
          return WAIT_OBJECT_0 + i;
        }
      }
    }
    // Events come before messages: with two handles, a signalled second one gives 1, and a waiting
    // message alone gives 2.
    if (app.QueueLength() > 0 || app.SyncPending()) return WAIT_OBJECT_0 + count;
    return std::nullopt;
  };
  if (auto r = ready()) return *r;
  uint32_t due = 0;
  const bool hasDue = app.NextDue(due);
  if (timeout == INFINITE && !hasDue) return WAIT_FAILED;
  const uint32_t now = app.TickCount();
  const uint32_t limit = timeout == INFINITE ? UINT32_MAX : now + timeout;
  // Time moves to the next timer or scheduled action within the wait; what it posts ends the wait.
  if (hasDue && app.FireNext(limit)) {
    if (auto r = ready()) return *r;
    // The action fired may have left nothing to report; the caller is still told to look at its
    // queue and can wait again.
    return WAIT_OBJECT_0 + count;
  }
  app.SetClock(limit);
  return WAIT_TIMEOUT;
}

// ---- automatic hints ----

namespace {
// The hint stands this far below the cursor's hot spot, clear of the arrow.
constexpr int kHintCursorMargin = 20;
}  // namespace

void TApplication::HintMouseMove(TControl* control) {
  // FHintControl stays set after the hint has timed out, so moving within the same control does
  // not show it again.
  if (control == FHintControl) return;
  CancelHint();
  if (!control || !ShowHint || !control->ShowHint() || control->Hint().empty()) return;
  FHintControl = control;
  // A scheduled action cannot be withdrawn, so it carries the generation it was made in. If that
  // was 5 and CancelHint has since made it 6, the action does nothing.
  const int generation = FHintGeneration;
  Schedule(FNow + HintPause, [this, generation] {
    if (generation == FHintGeneration && FHintControl) ActivateHintFor(FHintControl);
  });
}

void TApplication::ActivateHintFor(TControl* control) {
  // A new window each time, so that a hint window class set meanwhile takes effect.
  FHintWindow.reset();
  FHintWindow.reset(HintWindowClass ? HintWindowClass(nullptr) : new THintWindow(nullptr));
  if (!FHintWindow) return;
  TRect r = FHintWindow->CalcHintRect(TScreen::Instance().Width, control->Hint());
  OffsetRect(r, CursorPos.X, CursorPos.Y + kHintCursorMargin);
  FHintWindow->ActivateHint(r, control->Hint());
  const int generation = FHintGeneration;
  Schedule(FNow + HintHidePause, [this, generation] {
    // Only the handle is released; the window object stays until the next hint replaces it.
    if (generation == FHintGeneration && FHintWindow) FHintWindow->ReleaseHandle();
  });
}

void TApplication::CancelHint() {
  ++FHintGeneration;
  FHintControl = nullptr;
  if (FHintWindow) FHintWindow->ReleaseHandle();
}

THintWindow* TApplication::ActiveHintWindow() const {
  return FHintWindow && FHintWindow->Visible() ? FHintWindow.get() : nullptr;
}

}  // namespace platform
