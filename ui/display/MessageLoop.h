// The message loop over a display: messages and paints, the windows brought up to date, the clock moved to
// real time (due timers fire in order), then a wait for input no longer than the next timer, so that an
// idle program costs no processor time. Pop-up menus and modal forms run nested loops of the same kind.
#pragma once

#include <functional>

#include "ui/display/Display.h"

namespace platform {

class TCustomForm;

// Runs until the application terminates, done() answers true, or nothing can arrive any more.
void RunMessageLoop(TDisplay& display, const std::function<bool()>& done);

// Until the main form (or, without one, every form) has closed or the application terminates.
void RunApplication(TDisplay& display);

// Makes pop-up menus real windows (TPopupMenuWindow), modal forms real loops over the display, and message
// boxes forms shown modally (TMessageForm); the application's loops are put back when the scope ends.
class TDisplayLoops {
 public:
  explicit TDisplayLoops(TDisplay& display);
  ~TDisplayLoops();
  TDisplayLoops(const TDisplayLoops&) = delete;
  TDisplayLoops& operator=(const TDisplayLoops&) = delete;

 private:
  TDisplay& FDisplay;
};

}  // namespace platform
