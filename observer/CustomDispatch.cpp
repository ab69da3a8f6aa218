// Attaching, detaching and notifying observers under the observer list's lock.
#include "observer/CustomDispatch.h"

#include "observer/Observer.h"
#include "platform/com/Interfaces.h"
#include "platform/threads/CriticalSection.h"

namespace observer {

using platform::TComponent;

namespace {

// Makes a walk's next index known to Detach for as long as the walk runs, also when it ends by an error.
class TWalkScope {
 public:
  TWalkScope(std::vector<int*>& walks, int& next) : FWalks(walks) { FWalks.push_back(&next); }
  ~TWalkScope() { FWalks.pop_back(); }
  TWalkScope(const TWalkScope&) = delete;
  TWalkScope& operator=(const TWalkScope&) = delete;

 private:
  std::vector<int*>& FWalks;
};

}  // namespace

TCustomDispatch::TCustomDispatch(bool multipleDispatch) : FMultipleDispatch(multipleDispatch) {}

TCustomDispatch::~TCustomDispatch() = default;

int TCustomDispatch::Attach(TComponent* component) {
  if (!ObserverSupport(component)) throw EObserverNotSupport();
  return FObservers.Add(component);
}

void TCustomDispatch::Detach(TComponent* component) {
  platform::TLockScope<TThreadObjectList> lock(FObservers);
  const int removed = FObservers.Remove(component);
  if (removed < 0) return;
  // An entry at or below a running walk's next index is one it has not asked yet: the entries above it move
  // down by one, and so does that index, which then still names the next entry to ask.
  for (int* next : FWalks)
    if (removed <= *next) --*next;
}

void TCustomDispatch::NotifyObservers() {
  // Held for the whole walk so that no other thread changes the list under it; an observer on this
  // thread may still attach or detach, since the lock lets its holder in again.
  platform::TLockScope<TThreadObjectList> lock(FObservers);
  // The index of the next entry to ask. Detach keeps it on that entry, so that each entry is asked at most
  // once and none still attached is passed over; entries attached meanwhile lie above it and wait.
  int next = FObservers.Count() - 1;
  const TWalkScope walk(FWalks, next);
  while (next >= 0) {
    platform::TObject* item = FObservers.GetItem(next--);
    bool handled = false;
    try {
      handled = DoUpdate(platform::ObjectAs<TComponent>(item));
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
