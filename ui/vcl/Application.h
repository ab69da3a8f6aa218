// The application object: the user-interface message queue (post, peek, process, quit), paints of
// invalid windows, mouse capture, the top-level windows in z-order, a clock that tests advance (tick
// count, timers, message waits), the queue of methods that worker threads hand to the interface thread,
// the hint window class, help contexts, and host-replaceable modal loops for pop-up menus, modal forms
// and message boxes. Nothing reads the wall clock.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/vcl/Messages.h"

namespace platform {

class TComponent;
class TControl;
class TWinControl;
class TCustomForm;
class THintWindow;
class TPopupMenu;

struct TMsg {
  HWND hwnd = 0;
  uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

using THintWindowClass = std::function<THintWindow*(TComponent* owner)>;

class TApplication {
 public:
  static TApplication& Instance();

  // Queue. A message for a window that no longer exists is dropped when it comes up.
  void PostMessage(HWND hwnd, uint32_t msg, WPARAM wParam, LPARAM lParam);
  void PostQuitMessage(int exitCode);
  bool PeekMessage(TMsg& msg, HWND hwnd, uint32_t filterMin, uint32_t filterMax, bool remove);
  size_t QueueLength() const { return FQueue.size(); }
  // Dispatches queued messages and methods from worker threads until none is left, then paints invalid
  // windows. A quit message sets Terminated and stops, leaving later messages queued.
  void ProcessMessages();
  bool Terminated = false;
  int ExitCode = 0;
  void Terminate() { Terminated = true; }

  // Windows.
  void AddTopLevel(TWinControl* window);
  void RemoveTopLevel(TWinControl* window);
  const std::vector<TWinControl*>& TopLevels() const { return FTopLevels; }
  void BringToFront(TWinControl* window);
  void InvalidateWindow(TWinControl* topLevel);
  // Marks only an area of the window (surface coordinates); the pending paint covers the areas marked.
  void InvalidateWindow(TWinControl* topLevel, const TRect& area);
  void PaintPending();
  // Told of every area of a top-level window's surface that was drawn, by a paint or by a control drawing
  // on its own, so that a display can show it. Reset leaves it: it belongs to the display, which clears it.
  std::function<void(TWinControl& window, const TRect& area)> OnWindowDrawn;
  void WindowDrawn(TWinControl& window, const TRect& area);
  HWND RegisterHandle(TWinControl* control);
  void UnregisterHandle(HWND handle);
  TWinControl* FindHandle(HWND handle) const;

  // Mouse.
  TControl* Capture() const { return FCapture; }
  void SetCapture(TControl* control);
  TControl* MouseControl = nullptr;  // the control the mouse is over, kept by the input driver
  TPoint CursorPos;
  TShiftState KeyShift = 0;  // modifier keys held (input driver)
  void ForgetControl(TControl* control);

  // Clock in milliseconds from 0. AdvanceClock moves it, firing each due timer and scheduled action in
  // time order, with the messages they cause processed at their time.
  uint32_t TickCount() const { return FNow; }
  void AdvanceClock(uint32_t ms);
  int AddTimer(uint32_t interval, std::function<void()> onTimer);
  void RemoveTimer(int id);
  void Schedule(uint32_t at, std::function<void()> action);
  // The time of the next timer or scheduled action, if any.
  bool NextDue(uint32_t& at) const;
  // Moves the clock to the next due timer (queuing its tick) or scheduled action (running it) when that is
  // at or before limit; false when nothing is due by then.
  bool FireNext(uint32_t limit);
  void SetClock(uint32_t now) { FNow = std::max(FNow, now); }

  // Methods from worker threads (TThread::Synchronize). CheckSynchronize runs those waiting, first
  // waiting up to timeoutMs of real time for one to arrive; returns whether any ran.
  void Synchronize(std::function<void()> method);
  bool CheckSynchronize(int timeoutMs = 0);
  bool SyncPending();
  bool IsMainThread() const;
  // Called on the worker's thread once its method waits, so that a display waiting for input wakes up.
  // Set by the display before any worker starts; Reset leaves it.
  std::function<void()> OnSyncPosted;

  TCustomForm* MainForm = nullptr;
  THintWindowClass HintWindowClass;
  bool ShowHint = true;
  // Automatic hints: once the mouse has rested HintPause milliseconds (application clock) on a control
  // whose ShowHint is on and whose Hint is not empty, a new window of HintWindowClass (THintWindow when
  // unset) shows the hint below the cursor; it hides after HintHidePause, when the mouse reaches another
  // control, or when the control goes away.
  uint32_t HintPause = 500;
  uint32_t HintHidePause = 2500;
  // Told by the input driver whenever the control under the mouse changes.
  void HintMouseMove(TControl* control);
  void CancelHint();
  // The hint window showing now, or nullptr.
  THintWindow* ActiveHintWindow() const;
  // Shows help for a context: calls OnHelp when set; the context is kept in LastHelpContext.
  bool HelpContext(int context);
  std::function<bool(int context)> OnHelp;
  int LastHelpContext = 0;

  // Host-replaceable loops. PopupMenuLoop runs while a pop-up menu is shown and returns when it closes
  // (default: closes at once). ModalLoop runs a modal form until its ModalResult is set (default:
  // processes messages and advances the clock to the next timer until a result is set or nothing is left
  // to do). MessageBoxHandler answers a message box (default: IDOK; a display's loops show a TMessageForm); every
  // box is kept in MessageBoxes.
  std::function<void(TPopupMenu& menu, TPoint at)> PopupMenuLoop;
  std::function<void(TCustomForm& form)> ModalLoop;
  std::function<int(const std::string& text, const std::string& caption, uint32_t flags)> MessageBoxHandler;
  struct TMessageBoxCall {
    std::string Text, Caption;
    uint32_t Flags = 0;
  };
  std::vector<TMessageBoxCall> MessageBoxes;
  int MessageBox(const std::string& text, const std::string& caption, uint32_t flags);

  // Back to a fresh state: empty queue, clock at 0, no timers, hooks and hint class cleared. For tests.
  void Reset();

 private:
  TApplication();
  ~TApplication();
  void ActivateHintFor(TControl* control);
  TControl* FHintControl = nullptr;
  std::unique_ptr<THintWindow> FHintWindow;
  int FHintGeneration = 0;
  struct TQueued {
    TMsg Msg;
    std::function<void()> Callback;
  };
  struct TTimerEntry {
    int Id;
    uint32_t Interval;
    uint32_t Due;
    std::function<void()> OnTimer;
  };
  void Deliver(const TQueued& q);
  std::deque<TQueued> FQueue;
  std::vector<TWinControl*> FTopLevels;
  std::vector<TWinControl*> FInvalid;
  std::map<TWinControl*, TRect> FInvalidArea;  // a window marked whole has no entry
  // Draws made while a tree paints are told once, as the tree's area, when the outermost paint ends.
  friend class TControl;
  friend class TWinControl;
  int FTreePaints = 0;
  std::map<HWND, TWinControl*> FHandles;
  HWND FNextHandle = 0x100;
  TControl* FCapture = nullptr;
  uint32_t FNow = 0;
  std::vector<TTimerEntry> FTimers;
  int FNextTimer = 1;
  std::multimap<uint32_t, std::function<void()>> FScheduled;
  std::mutex FSyncLock;
  std::condition_variable FSyncCond;
  // A method waiting is taken off the queue before it runs, so that a loop it runs (a modal box) does not
  // run it again; its thread waits for Done.
  struct TSyncCall {
    std::function<void()>* Method;
    bool Done = false;
  };
  std::deque<TSyncCall*> FSyncQueue;
  std::thread::id FMainThread;
};

TApplication& Application();

// The window system's functions over the application object.
bool PostMessage(HWND hwnd, uint32_t msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, uint32_t msg, WPARAM wParam, LPARAM lParam);
enum : uint32_t { PM_NOREMOVE = 0, PM_REMOVE = 1 };
bool PeekMessage(TMsg* msg, HWND hwnd, uint32_t filterMin, uint32_t filterMax, uint32_t remove);
void PostQuitMessage(int exitCode);
uint32_t GetTickCount();
HWND GetCapture();
HWND WindowFromPoint(TPoint screen);
bool GetCursorPos(TPoint* p);
// Negative (high bit set) while the key is held, as far as the input driver knows.
int16_t GetKeyState(int vk);

// Waitable events for message waits; they are never shared between processes.
struct TWaitEvent {
  bool ManualReset = false;
  bool Signalled = false;
};
using HANDLE = TWaitEvent*;
HANDLE CreateEvent(void* attributes, bool manualReset, bool initialState, const char* name);
bool SetEvent(HANDLE event);
bool ResetEvent(HANDLE event);
bool CloseHandle(HANDLE handle);
enum : uint32_t {
  WAIT_OBJECT_0 = 0,
  WAIT_TIMEOUT = 258,
  WAIT_FAILED = 0xFFFFFFFFu,
  INFINITE = 0xFFFFFFFFu,
  QS_ALLINPUT = 0xFF
};
// Waits on the application clock: returns count when a message (or a method from a worker thread) is
// waiting, the index of a signalled event, or, after advancing the clock by up to timeout milliseconds
// (stopping early when a timer or scheduled action fires and posts work), WAIT_TIMEOUT. An infinite wait
// with nothing that could ever arrive returns WAIT_FAILED instead of hanging.
uint32_t MsgWaitForMultipleObjects(uint32_t count, const HANDLE* handles, bool waitAll, uint32_t timeout,
                                   uint32_t wakeMask);

}  // namespace platform
