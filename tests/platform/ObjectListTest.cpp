// The platform object list: owned items are freed when they leave the list, extracted ones are not.
#include <gtest/gtest.h>

#include <string>

#include "platform/Exception.h"
#include "platform/containers/ObjectList.h"

using platform::TObject;
using platform::TObjectList;

namespace {

// Appends its name to a log when freed.
struct TLogged : TObject {
  TLogged(std::string& log, char name) : FLog(log), FName(name) {}
  ~TLogged() override { FLog += FName; }
  // Held by reference and written in the destructor, so the log string must be declared before the
  // objects that use it.
  std::string& FLog;
  char FName;
};

TEST(ObjectList, OwningListFreesWhatLeavesIt) {
  std::string freed;
  auto* a = new TLogged(freed, 'a');
  auto* b = new TLogged(freed, 'b');
  auto* c = new TLogged(freed, 'c');
  auto* d = new TLogged(freed, 'd');
  {
    TObjectList list;  // owns by default
    for (TObject* o : {static_cast<TObject*>(a), static_cast<TObject*>(b), static_cast<TObject*>(c)}) list.Add(o);
    EXPECT_EQ(list.Remove(a), 0);
    EXPECT_EQ(freed, "a");
    // Extract hands b back unfreed, and the test owns it again until it is added below. The list
    // now holds c alone, at index 0.
    EXPECT_EQ(list.Extract(b), b);
    EXPECT_EQ(freed, "a");
    list.SetItem(0, c);  // the same item again: kept
    EXPECT_EQ(freed, "a");
    // Replacing c frees it, which turns the log from "a" into "ac".
    list.SetItem(0, d);
    EXPECT_EQ(freed, "ac");
    list.Add(b);
  }
  EXPECT_EQ(freed, "acbd");  // the destructor frees the rest, last first
}

TEST(ObjectList, NotOwningListFreesNothing) {
  std::string freed;
  // These live on the stack, so a list that freed them would destroy them twice.
  TLogged a(freed, 'a'), b(freed, 'b');
  {
    TObjectList list(false);
    list.Add(&a);
    list.Add(&b);
    // Items leave here by each route in turn: Delete drops a, SetItem replaces b, Clear drops a
    // again, and the last b is left for the destructor.
    list.Delete(0);
    list.SetItem(0, &a);
    list.Clear();
    list.Add(&b);
  }
  EXPECT_EQ(freed, "");
}

TEST(ObjectList, IndexErrorsNameTheIndex) {
  TObjectList list(false);
  TObject x;
  list.Add(&x);
  const struct {
    int index;
    void (*op)(TObjectList&, int);
  } cases[] = {
      {1, [](TObjectList& l, int i) { l.GetItem(i); }},          {-1, [](TObjectList& l, int i) { l.GetItem(i); }},
      {2, [](TObjectList& l, int i) { l.Insert(i, nullptr); }},  {1, [](TObjectList& l, int i) { l.Delete(i); }},
      {5, [](TObjectList& l, int i) { l.SetItem(i, nullptr); }},
  };
  // The list holds one item, so 1 is already too far for GetItem and Delete. Insert also takes the
  // index just past the end, so its first refused index is 2.
  for (const auto& c : cases) {
    try {
      c.op(list, c.index);
      ADD_FAILURE() << "index " << c.index << " accepted";
    } catch (const platform::EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(c.index) + ")");
    }
  }
  list.Delete(0);
  try {
    // With nothing in the list, the last index is count minus one, hence the -1 in the message.
    list.Last();
    ADD_FAILURE() << "Last of an empty list";
  } catch (const platform::EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (-1)");
  }
}

TEST(ObjectList, InsertPlacesBeforeTheIndex) {
  TObjectList list(false);
  TObject a, b, c;
  list.Insert(0, &b);
  list.Insert(0, &a);
  // Index 2 equals the count at this point, so the insertion appends.
  list.Insert(2, &c);
  EXPECT_EQ(list.GetItem(0), &a);
  EXPECT_EQ(list.GetItem(1), &b);
  EXPECT_EQ(list.Last(), &c);
  EXPECT_EQ(list.Count(), 3);
}

}  // namespace
