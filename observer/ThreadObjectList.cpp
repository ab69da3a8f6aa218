// Each operation runs the plain list's own under the lock, which is left also when the operation raises.
#include "observer/ThreadObjectList.h"

namespace observer {

using platform::TClass;
using platform::TObject;
using platform::TObjectList;

// Not owning, and never switched to owning: the list holds other parties' objects.
TThreadObjectList::TThreadObjectList() : TObjectList(false) {}

// The base destructor empties the list after FLock is already destroyed. That works because its
// Clear resolves to the base's own, which takes no lock, so no other thread may still be using the
// list by then.
TThreadObjectList::~TThreadObjectList() = default;

// Each Enter needs a Leave on the same thread. The lock is re-entrant, so the operations below can
// still be called in between.
void TThreadObjectList::Enter() { FLock.Enter(); }

void TThreadObjectList::Leave() { FLock.Leave(); }

// The number can be out of date once the lock is left, so a loop over Count and GetItem needs
// Enter around all of it.
int TThreadObjectList::Count() const {
  TLock lock(FLock);
  // The qualified name is needed: a plain Count() would call this override again without end.
  return TObjectList::Count();
}

int TThreadObjectList::Add(TObject* obj) {
  TLock lock(FLock);
  return TObjectList::Add(obj);
}

void TThreadObjectList::Insert(int index, TObject* obj) {
  TLock lock(FLock);
  TObjectList::Insert(index, obj);
}

int TThreadObjectList::Remove(TObject* obj) {
  TLock lock(FLock);
  // The search and the deletion share one hold of the lock, so the index found cannot shift in
  // between.
  return TObjectList::Remove(obj);
}

TObject* TThreadObjectList::Extract(TObject* obj) {
  TLock lock(FLock);
  return TObjectList::Extract(obj);
}

void TThreadObjectList::Delete(int index) {
  TLock lock(FLock);
  TObjectList::Delete(index);
}

void TThreadObjectList::Clear() {
  TLock lock(FLock);
  TObjectList::Clear();
}

int TThreadObjectList::IndexOf(TObject* obj) const {
  TLock lock(FLock);
  return TObjectList::IndexOf(obj);
}

TObject* TThreadObjectList::First() const {
  TLock lock(FLock);
  return TObjectList::First();
}

TObject* TThreadObjectList::Last() const {
  TLock lock(FLock);
  return TObjectList::Last();
}

TObject* TThreadObjectList::GetItem(int index) const {
  TLock lock(FLock);
  return TObjectList::GetItem(index);
}

void TThreadObjectList::SetItem(int index, TObject* obj) {
  TLock lock(FLock);
  TObjectList::SetItem(index, obj);
}

int TThreadObjectList::FindInstanceOf(const TClass& cls, bool exact, int start) const {
  TLock lock(FLock);
  return TObjectList::FindInstanceOf(cls, exact, start);
}

}  // namespace observer
