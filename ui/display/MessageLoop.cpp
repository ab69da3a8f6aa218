// Running the application's queue, clock and windows over a display.
#include "ui/display/MessageLoop.h"

#include <algorithm>

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/MessageForm.h"
#include "ui/vcl/PopupMenuWindow.h"

namespace platform {

void RunMessageLoop(TDisplay& display, const std::function<bool()>& done) {
  TApplication& app = Application();
  for (;;) {
    app.ProcessMessages();
    display.Sync();
    if (app.Terminated || (done && done())) return;
    const uint32_t now = display.Clock();
    if (now > app.TickCount()) {
      app.AdvanceClock(now - app.TickCount());
      continue;
    }
    if (app.QueueLength() > 0 || app.SyncPending()) continue;
    uint32_t due = 0;
    const int timeout = app.NextDue(due) ? static_cast<int>(due > now ? due - now : 0) : -1;
    if (!display.WaitForInput(timeout)) return;
  }
}

namespace {

bool AnyFormShowing() {
  for (TWinControl* w : Application().TopLevels())
    if (dynamic_cast<TCustomForm*>(w) && w->Showing()) return true;
  return false;
}

}  // namespace

void RunApplication(TDisplay& display) {
  TApplication& app = Application();
  RunMessageLoop(display, [&app] {
    if (app.MainForm) return !app.MainForm->Showing();
    return !AnyFormShowing();
  });
}

TDisplayLoops::TDisplayLoops(TDisplay& display) : FDisplay(display) {
  TApplication& app = Application();
  app.PopupMenuLoop = [&display](TPopupMenu& menu, TPoint at) {
    TPopupMenuWindow window(menu);
    window.PopupAt(at);
    display.SetModalPopup(&window);
    RunMessageLoop(display, [&window] { return window.Closed(); });
    display.SetModalPopup(nullptr);
    window.CloseMenu(nullptr);
    display.Sync();
    // The chosen item's action runs once the menu is gone, as on the window system.
    menu.Choose(window.Chosen());
  };
  app.ModalLoop = [&display](TCustomForm& form) {
    RunMessageLoop(display, [&form] { return form.ModalResult() != mrNone; });
  };
  // A message box is a modal form of its own on the screen, answered by the user.
  app.MessageBoxHandler = [](const std::string& text, const std::string& caption, uint32_t flags) {
    return ShowMessageForm(text, caption, flags);
  };
}

TDisplayLoops::~TDisplayLoops() {
  Application().PopupMenuLoop = nullptr;
  Application().ModalLoop = nullptr;
  Application().MessageBoxHandler = nullptr;
}

}  // namespace platform
