// THeadlessDisplay: no screen. Windows stay surfaces in memory; waiting moves the application clock to the
// next timer at once, and with no timer left nothing can arrive. Tests and `regsweep gallery DIR` run on it.
#pragma once

#include "ui/display/Display.h"

namespace platform {

class THeadlessDisplay : public TDisplay {
 public:
  const char* Name() const override { return "headless"; }
  void Sync() override {}
  uint32_t Clock() override;
  bool WaitForInput(int timeoutMs) override;
  void SetModalPopup(TWinControl*) override {}
};

}  // namespace platform
