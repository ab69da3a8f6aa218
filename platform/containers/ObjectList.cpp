// The platform's object list: bounds-checked access and freeing of owned items.
#include "platform/containers/ObjectList.h"

#include <string>

#include "platform/Exception.h"

namespace platform {

// Inside a destructor the virtual call resolves to this class's Clear, never to a descendant's
// override.
TObjectList::~TObjectList() { Clear(); }

void TObjectList::IndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TObjectList::CheckIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(FItems.size())) IndexError(index);
}

void TObjectList::Release(TObject* obj) const {
  // Each entry is freed on its own, so an owning list must hold an object at most once; null
  // entries are harmless to delete.
  if (FOwnsObjects) delete obj;
}

int TObjectList::Count() const { return static_cast<int>(FItems.size()); }

int TObjectList::Add(TObject* obj) {
  FItems.push_back(obj);
  return static_cast<int>(FItems.size()) - 1;
}

void TObjectList::Insert(int index, TObject* obj) {
  // An index equal to the size is allowed and appends, which is why CheckIndex, which would refuse
  // it, is not used.
  if (index < 0 || index > static_cast<int>(FItems.size())) IndexError(index);
  FItems.insert(FItems.begin() + index, obj);
}

int TObjectList::Remove(TObject* obj) {
  // Qualified calls keep a descendant's overrides out of the internal steps. Only the first match
  // goes; a further entry for the same object stays.
  const int index = TObjectList::IndexOf(obj);
  if (index >= 0) TObjectList::Delete(index);
  return index;
}

// Takes the first match out without Release, so even an owning list hands the object over to the
// caller.
TObject* TObjectList::Extract(TObject* obj) {
  const int index = TObjectList::IndexOf(obj);
  if (index < 0) return nullptr;
  FItems.erase(FItems.begin() + index);
  return obj;
}

void TObjectList::Delete(int index) {
  CheckIndex(index);
  TObject* obj = FItems[index];
  // Out of the list before it is freed, so a destructor that looks at the list never sees it.
  FItems.erase(FItems.begin() + index);
  Release(obj);
}

void TObjectList::Clear() {
  while (!FItems.empty()) TObjectList::Delete(static_cast<int>(FItems.size()) - 1);
}

int TObjectList::IndexOf(TObject* obj) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i] == obj) return static_cast<int>(i);
  return -1;
}

TObject* TObjectList::First() const { return TObjectList::GetItem(0); }

// On an empty list the index is -1, so GetItem raises EListError with "(-1)" in its message.
TObject* TObjectList::Last() const { return TObjectList::GetItem(static_cast<int>(FItems.size()) - 1); }

TObject* TObjectList::GetItem(int index) const {
  CheckIndex(index);
  return FItems[index];
}

void TObjectList::SetItem(int index, TObject* obj) {
  CheckIndex(index);
  TObject* old = FItems[index];
  // Without this return, an owning list would free the very object it had just stored again.
  if (old == obj) return;
  FItems[index] = obj;
  Release(old);
}

// Only a negative start raises; one past the end gives -1. Passing the last result plus 1 finds
// the next match, and null entries never match.
int TObjectList::FindInstanceOf(const TClass& cls, bool exact, int start) const {
  if (start < 0) IndexError(start);
  for (size_t i = static_cast<size_t>(start); i < FItems.size(); ++i)
    if (exact ? cls.IsClassOf(FItems[i]) : cls.IsInstance(FItems[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace platform
