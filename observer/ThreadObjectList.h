// An object list guarded by a re-entrant lock, for use from several threads. It never owns its items.
#pragma once

#include "platform/com/Object.h"
#include "platform/containers/ObjectList.h"
#include "platform/threads/CriticalSection.h"

namespace observer {

class TThreadObjectList : public platform::TObjectList {
 public:
  TThreadObjectList();
  ~TThreadObjectList() override;
  // The items belong to whoever listed them.
  void SetOwnsObjects(bool value) = delete;

  // Held across several operations by a caller that needs them to see one unchanging list.
  void Enter();
  void Leave();

  int Count() const override;
  int Add(platform::TObject* obj) override;
  void Insert(int index, platform::TObject* obj) override;
  int Remove(platform::TObject* obj) override;
  platform::TObject* Extract(platform::TObject* obj) override;
  void Delete(int index) override;
  void Clear() override;
  int IndexOf(platform::TObject* obj) const override;
  platform::TObject* First() const override;
  platform::TObject* Last() const override;
  platform::TObject* GetItem(int index) const override;
  void SetItem(int index, platform::TObject* obj) override;
  int FindInstanceOf(const platform::TClass& cls, bool exact = true, int start = 0) const override;

 private:
  using TLock = platform::TLockScope<platform::TCriticalSection>;
  // Mutable so that reading operations can take it too.
  mutable platform::TCriticalSection FLock;
};

}  // namespace observer
