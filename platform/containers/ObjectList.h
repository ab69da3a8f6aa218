// The platform's object list: an ordered list of object references that frees its items when it owns them.
// The listed operations are virtual so that a descendant (a locked list, say) governs every call on it.
#pragma once

#include <vector>

#include "platform/com/Object.h"

namespace platform {

class TObjectList : public TObject {
 public:
  explicit TObjectList(bool ownsObjects = true) : FOwnsObjects(ownsObjects) {}
  ~TObjectList() override;

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool value) { FOwnsObjects = value; }

  virtual int Count() const;
  virtual int Add(TObject* obj);
  // index from 0 to Count; raises EListError otherwise.
  virtual void Insert(int index, TObject* obj);
  // Index the first entry of obj had, or -1; the entry is freed when the list owns its items.
  virtual int Remove(TObject* obj);
  // Takes the first entry of obj out without freeing it; obj, or nullptr when absent.
  virtual TObject* Extract(TObject* obj);
  virtual void Delete(int index);
  virtual void Clear();
  virtual int IndexOf(TObject* obj) const;
  virtual TObject* First() const;
  virtual TObject* Last() const;
  virtual TObject* GetItem(int index) const;
  // Replaces an entry; the old item is freed when the list owns its items and it is not obj itself.
  virtual void SetItem(int index, TObject* obj);
  // Index of the first item at or after start that is an instance of cls (exactly cls when exact), or -1.
  virtual int FindInstanceOf(const TClass& cls, bool exact = true, int start = 0) const;

 private:
  [[noreturn]] static void IndexError(int index);
  void CheckIndex(int index) const;
  void Release(TObject* obj) const;

  std::vector<TObject*> FItems;
  bool FOwnsObjects;
};

}  // namespace platform
