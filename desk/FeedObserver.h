// An observer component of the window that runs one method of the window when the scan feed notifies.
#pragma once

#include <functional>

#include "observer/CustomObserver.h"

namespace desk {

class TFeedObserver : public observer::TCustomObserver {
 public:
  explicit TFeedObserver(std::function<void()> onUpdate) : FOnUpdate(std::move(onUpdate)) {}
  bool ProcessUpdate(observer::TCustomDispatch*) override {
    if (FOnUpdate) FOnUpdate();
    return true;
  }

 private:
  std::function<void()> FOnUpdate;
};

}  // namespace desk
