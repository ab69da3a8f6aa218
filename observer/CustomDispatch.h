// A dispatcher that offers a notification to its attached observer components, last attached first.
#pragma once

#include <atomic>
#include <vector>

#include "observer/ThreadObjectList.h"
#include "ui/vcl/Component.h"

namespace observer {

class TCustomDispatch : public platform::TObject {
 public:
  explicit TCustomDispatch(bool multipleDispatch);
  // Frees the list, not the observers: the host detaches and frees those.
  ~TCustomDispatch() override;

  // Raises EObserverNotSupport, leaving the list unchanged, when the component is not an observer.
  int Attach(platform::TComponent* component);
  // Removes the first entry of the component; nothing when it is not attached.
  void Detach(platform::TComponent* component);
  // Single dispatch stops at the first observer that handles the notification; multiple asks them all.
  // A failing observer is skipped. Each entry attached when the walk starts is asked at most once, and only
  // while it is still attached; entries attached during the walk wait for the next notification.
  void NotifyObservers();

  bool MultipleDispatch() const { return FMultipleDispatch; }
  void SetMultipleDispatch(bool value) { FMultipleDispatch = value; }

  virtual bool ObserverSupport(platform::TComponent* component);
  // Raises platform::EIntfCastError when the component is not an observer.
  virtual bool DoUpdate(platform::TComponent* component);

 private:
  TThreadObjectList FObservers;
  // The next index of each running walk, innermost last (walks nest when an observer notifies); used only
  // under the list's lock.
  std::vector<int*> FWalks;
  // Atomic because any thread may switch the mode while another notifies.
  std::atomic<bool> FMultipleDispatch;
};

}  // namespace observer
