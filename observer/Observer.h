// The interface an observer component implements, and the error for attaching one that does not.
#pragma once

#include "platform/Exception.h"
#include "platform/com/Interfaces.h"

namespace observer {

class TCustomDispatch;

class IObserver : public virtual platform::IInterface {
 public:
  static constexpr platform::TGUID IID{0x8ED26F9D, 0x9377, 0x4829, {0xB3, 0x05, 0x3A, 0x82, 0x5E, 0xCC, 0x23, 0x1B}};
  // True when the observer handled the notification.
  virtual bool ObserverUpdate(TCustomDispatch* dispatcher) = 0;
};

class EObserverNotSupport : public platform::Exception {
 public:
  EObserverNotSupport() : Exception("Observer dispatch interface not support.") {}
};

}  // namespace observer
