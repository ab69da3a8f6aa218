// Collections: membership and order, identifiers, the change reports a descendant sees (and their
// batching), assignment, and the class check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/vcl/Collection.h"

namespace platform {
namespace {

// Exercises a collection through a logging descendant and items that carry a name. Items report
// changes to their collection, which calls Update and Notify; TLoggedCollection turns those calls
// into strings that the tests compare in order. Identifiers, indexes, batching between BeginUpdate
// and EndUpdate, moves between collections and refused classes are each checked for what they
// leave behind.
class TNamedItem : public TCollectionItem {
 public:
  std::string Name() const { return FName; }
  void SetName(const std::string& v) {
    // Setting the same name must stay silent, so the comparison comes before the report.
    if (v == FName) return;
    FName = v;
    // False reports a change to this item alone, which reaches Update with the item; a change of
    // the whole collection arrives there with null.
    Changed(false);
  }
  // Copies through SetName, so the target reports the change. A null source or another class fails
  // the cast and is left to the base class.
  void Assign(const TPersistent* source) override {
    if (auto other = dynamic_cast<const TNamedItem*>(source)) {
      SetName(other->FName);
      return;
    }
    TCollectionItem::Assign(source);
  }
  std::string FName;
};

class TOtherItem : public TCollectionItem {};

// Records what Update and Notify are told, naming items by their Name.
class TLoggedCollection : public TCollection {
 public:
  // Add creates items of the class given here, which is what makes the static_casts to TNamedItem
  // in this code valid.
  TLoggedCollection() : TCollection(CollectionItemClassOf<TNamedItem>()) {}
  std::vector<std::string> Log;

 protected:
  void Update(TCollectionItem* item) override {
    Log.push_back(item ? "update " + static_cast<TNamedItem*>(item)->Name() : "update all");
  }
  void Notify(TCollectionItem* item, TCollectionNotification action) override {
    // Indexed by the notification value, so the order of the words must follow the order of the
    // enumeration.
    static const char* const kActions[] = {"added", "extracting", "deleting"};
    Log.push_back(std::string(kActions[action]) + " #" + std::to_string(item->ID()));
  }
};

// Add has already sent its reports by the time the name is set. Writing FName directly keeps a
// further "update" line out of the log.
TNamedItem* AddNamed(TCollection& c, const std::string& name) {
  auto* item = static_cast<TNamedItem*>(c.Add());
  item->FName = name;
  return item;
}

std::vector<std::string> Names(const TCollection& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.Count(); ++i) out.push_back(static_cast<TNamedItem*>(c.Items(i))->Name());
  return out;
}

TEST(Collection, ItemsKnowTheirCollectionIndexAndIdentifier) {
  TLoggedCollection c;
  TNamedItem* a = AddNamed(c, "a");
  TNamedItem* b = AddNamed(c, "b");
  TNamedItem* z = AddNamed(c, "z");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(a->Collection(), &c);
  EXPECT_EQ(a->GetOwner(), &c);
  EXPECT_EQ(z->Index(), 2);
  EXPECT_EQ((std::vector<int>{a->ID(), b->ID(), z->ID()}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(a->DisplayName(), "TNamedItem");
  // Moving z to the front shifts a and b up by one; the identifiers stay with their items.
  z->SetIndex(0);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"z", "a", "b"}));
  c.Delete(1);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"z", "b"}));
  // Identifiers are never reused.
  TNamedItem* d = AddNamed(c, "d");
  EXPECT_EQ(d->ID(), 3);
  EXPECT_EQ(c.FindItemID(3), d);
  // Identifier 0 belonged to a, which Delete(1) removed after the move.
  EXPECT_EQ(c.FindItemID(0), nullptr);
  TCollectionItem* inserted = c.Insert(1);
  EXPECT_EQ(inserted->Index(), 1);
  EXPECT_EQ(c.Count(), 4);
}

TEST(Collection, BadIndexesRaiseListErrors) {
  TLoggedCollection c;
  AddNamed(c, "a");
  EXPECT_THROW(c.Items(1), EListError);
  EXPECT_THROW(c.Items(-1), EListError);
  EXPECT_THROW(c.Delete(5), EListError);
  EXPECT_THROW(c.Insert(3), EListError);
  // None of the failed calls may leave an item added or removed, Insert included.
  EXPECT_EQ(c.Count(), 1);
  try {
    c.Items(7);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (7)");
  }
}

TEST(Collection, ChangesReachUpdateAndWaitForTheEndOfAnUpdate) {
  TLoggedCollection c;
  TNamedItem* a = AddNamed(c, "a");
  EXPECT_EQ(c.Log, (std::vector<std::string>{"added #0", "update all"}));
  c.Log.clear();
  a->SetName("a2");
  a->SetName("a2");  // no change, no report
  EXPECT_EQ(c.Log, (std::vector<std::string>{"update a2"}));
  c.Log.clear();
  c.BeginUpdate();
  a->SetName("a3");
  AddNamed(c, "b");
  // Notify is sent at once even inside an update; only Update waits.
  EXPECT_EQ(c.Log, (std::vector<std::string>{"added #1"}));
  c.EndUpdate();
  // The rename and the addition collapse into a single report for the whole collection.
  EXPECT_EQ(c.Log, (std::vector<std::string>{"added #1", "update all"}));
  c.Log.clear();
  c.Delete(0);
  EXPECT_EQ(c.Log, (std::vector<std::string>{"deleting #0", "extracting #0", "update all"}));
  c.Log.clear();
  c.Clear();
  // Clear reports only the extraction, whereas Delete announces "deleting" first.
  EXPECT_EQ(c.Log, (std::vector<std::string>{"extracting #1", "update all"}));
  EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, ItemsMoveBetweenCollectionsAndLeaveWhenFreed) {
  TLoggedCollection a, b;
  TNamedItem* x = AddNamed(a, "x");
  // Setting the collection takes the item out of the old one as well, so it is never a member of
  // both.
  x->SetCollection(&b);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(b.Count(), 1);
  EXPECT_EQ(x->Collection(), &b);
  auto* loose = new TNamedItem;
  EXPECT_EQ(loose->Index(), -1);
  loose->SetCollection(&b);
  EXPECT_EQ(b.Count(), 2);
  delete x;
  // Freeing x removes it from b; what remains is the loose item, which was never given a name.
  EXPECT_EQ(Names(b), (std::vector<std::string>{""}));
}

TEST(Collection, AssignCopiesEveryItemInOrderInOneUpdate) {
  TLoggedCollection source, dest;
  AddNamed(source, "one");
  AddNamed(source, "two");
  AddNamed(dest, "old");
  dest.Log.clear();
  dest.Assign(&source);
  EXPECT_EQ(Names(dest), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(dest.Log.back(), "update all");
  // The old item is dropped and two are added, yet the batch ends in exactly one "update all".
  EXPECT_EQ(std::count(dest.Log.begin(), dest.Log.end(), "update all"), 1);
  // Copies the contents into the existing item at 0; the source keeps its own item.
  dest.SetItems(0, static_cast<TNamedItem*>(source.Items(1)));
  EXPECT_EQ(Names(dest), (std::vector<std::string>{"two", "two"}));
  EXPECT_THROW(dest.Assign(nullptr), EConvertError);
}

TEST(Collection, ItemsOfAnotherClassAreRefused) {
  TLoggedCollection c;
  auto* other = new TOtherItem;
  EXPECT_THROW(other->SetCollection(&c), EConvertError);
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(other->Collection(), nullptr);
  // The refused item never got an owner, so the test has to free it.
  delete other;
}

}  // namespace
}  // namespace platform
