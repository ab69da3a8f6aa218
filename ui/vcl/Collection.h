// TCollection and TCollectionItem: an owned, ordered list of items of one class, each knowing its
// collection, index and identifier; adding, removing, moving or changing an item tells the collection
// through Update (nullptr: the whole collection), held back between BeginUpdate and EndUpdate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com/Object.h"
#include "ui/base/Persistent.h"

namespace platform {

class TCollection;

// An item joins a collection once it is whole: through TCollection::Add, or SetCollection after
// construction, so that the collection never sees a half-made item.
class TCollectionItem : public TPersistent {
 public:
  TCollectionItem() = default;
  // Leaves its collection.
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  // Moves the item to the end of another collection (nullptr: to none).
  void SetCollection(TCollection* value);
  // Position in the collection, -1 when in none. SetIndex moves the item there.
  int Index() const;
  void SetIndex(int value);
  // Unique within the collection, counted from 0 in order of joining.
  int ID() const { return FID; }
  virtual std::string DisplayName() const;
  TPersistent* GetOwner() const override;

 protected:
  // Tells the collection that this item (or, with allItems, the whole collection) changed.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

enum TCollectionNotification : uint8_t { cnAdded, cnExtracting, cnDeleting };

// The class of a collection's items: the class and how to make one.
struct TCollectionItemClass {
  TClass Class;
  std::function<TCollectionItem*()> Create;
};
template <class T>
TCollectionItemClass CollectionItemClassOf() {
  return {ClassOf<T>(), []() -> TCollectionItem* { return new T(); }};
}

class TCollection : public TPersistent {
 public:
  explicit TCollection(TCollectionItemClass itemClass);
  // Frees the items without telling Update.
  ~TCollection() override;

  const TClass& ItemClass() const { return FItemClass.Class; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError "List index out of bounds (<index>)" outside 0 .. Count - 1.
  TCollectionItem* Items(int index) const;
  // Assigns value to the item at index.
  void SetItems(int index, const TCollectionItem* value);

  // A new item of the item class at the end, or moved to index (0 .. Count - 1 once it is added).
  TCollectionItem* Add();
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  TCollectionItem* FindItemID(int id) const;

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // Replaces the items by new ones, each assigned from the source collection's item at its place.
  void Assign(const TPersistent* source) override;

 protected:
  // Called for every change while no update is open: item is the changed item, or nullptr for the whole
  // collection (an item added, removed or moved, or an update closed).
  virtual void Update(TCollectionItem* item);
  virtual void Notify(TCollectionItem* item, TCollectionNotification action);
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);
  void CheckIndex(int index) const;

  TCollectionItemClass FItemClass;
  std::vector<TCollectionItem*> FItems;
  int FNextID = 0;
  int FUpdateCount = 0;
};

}  // namespace platform
