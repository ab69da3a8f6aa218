// Attaching, detaching and notifying observers under the observer list's lock.
#include "observer/CustomDispatch.h"

#include "observer/Observer.h"
#include "platform/com/Interfaces.h"
#include "platform/threads/CriticalSection.h"

namespace observer {

using platform::TComponent;

TCustomDispatch::TCustomDispatch(bool multipleDispatch) : FMultipleDispatch(multipleDispatch) {}

TCustomDispatch::~TCustomDispatch() = default;

int TCustomDispatch::Attach(TComponent* component) {
  if (!ObserverSupport(component)) throw EObserverNotSupport();
  return FObservers.Add(component);
}

void TCustomDispatch::Detach(TComponent* component) { FObservers.Remove(component); }

void TCustomDispatch::NotifyObservers() {
  // Held for the whole walk so that no other thread changes the list under it; an observer on this
  // thread may still attach or detach, since the lock lets its holder in again.
  platform::TLockScope<TThreadObjectList> lock(FObservers);
  for (int i = FObservers.Count() - 1; i >= 0; --i) {
    // An observer that detached entries may have left the index past the end: go on from the new end.
    if (i >= FObservers.Count()) continue;
    bool handled = false;
    try {
      handled = DoUpdate(platform::ObjectAs<TComponent>(FObservers.GetItem(i)));
    } catch (...) {
      continue;
    }
    if (handled && !FMultipleDispatch) break;
  }
}

bool TCustomDispatch::ObserverSupport(TComponent* component) { return platform::Supports(component, IObserver::IID); }

bool TCustomDispatch::DoUpdate(TComponent* component) {
  // The reference is released when it leaves scope, also when the observer raises.
  const auto observer = platform::InterfaceAs<IObserver>(component);
  return observer->ObserverUpdate(this);
}

}  // namespace observer
