// Timers on the application clock.
#include "ui/vcl/Timer.h"

#include "ui/vcl/Application.h"

namespace platform {

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Restart(); }

TTimer::~TTimer() {
  if (FId) Application().RemoveTimer(FId);
}

void TTimer::Restart() {
  if (FId) Application().RemoveTimer(FId);
  FId = 0;
  if (FEnabled && FInterval > 0)
    FId = Application().AddTimer(FInterval, [this] {
      if (OnTimer) OnTimer(this);
    });
}

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Restart();
}

void TTimer::SetInterval(uint32_t value) {
  if (value == FInterval) return;
  FInterval = value;
  Restart();
}

}  // namespace platform
