// TTimer: raises OnTimer every Interval milliseconds of the application clock while enabled.
#pragma once

#include "ui/vcl/Component.h"

namespace platform {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  uint32_t Interval() const { return FInterval; }
  // Restarts the count when enabled.
  void SetInterval(uint32_t value);
  TNotifyEvent OnTimer;

 private:
  void Restart();
  bool FEnabled = true;
  uint32_t FInterval = 1000;
  int FId = 0;
};

}  // namespace platform
