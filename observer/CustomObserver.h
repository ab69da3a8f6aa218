// The base of observer components: implements IObserver by a virtual method that descendants override.
#pragma once

#include "observer/Observer.h"
#include "ui/vcl/Component.h"

namespace observer {

class TCustomDispatch;

class TCustomObserver : public platform::TComponent, public IObserver {
 public:
  bool GetInterface(const platform::TGUID& iid, void** obj) override;
  bool ObserverUpdate(TCustomDispatch* dispatcher) final { return ProcessUpdate(dispatcher); }

  // The base handles nothing, so an observer that does not override it never stops a single dispatch.
  virtual bool ProcessUpdate(TCustomDispatch* dispatcher);
};

}  // namespace observer
