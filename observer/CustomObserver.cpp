// The observer base: answers for IObserver and, by default, handles nothing.
#include "observer/CustomObserver.h"

namespace observer {

bool TCustomObserver::GetInterface(const platform::TGUID& iid, void** obj) {
  if (iid == IObserver::IID) {
    *obj = static_cast<IObserver*>(this);
    return true;
  }
  return TComponent::GetInterface(iid, obj);
}

bool TCustomObserver::ProcessUpdate(TCustomDispatch* /*dispatcher*/) { return false; }

}  // namespace observer
