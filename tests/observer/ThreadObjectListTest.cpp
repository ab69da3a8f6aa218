// The locked object list: bad indexes raise the list's index error and leave the lock; items are never freed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "observer/ThreadObjectList.h"
#include "platform/Exception.h"

using observer::TThreadObjectList;
using platform::TObject;

namespace {

// Exercises a list of object pointers that locks itself around its operations. The fixture fills
// it with three items that count their own destruction, while ownership stays with the fixture, so
// a count above zero during a test means the list freed something. After an operation that raises,
// a second thread asks for the count, because the lock is re-entrant and the calling thread would
// not notice that it still held it.
struct TCounted : TObject {
  explicit TCounted(int& destroyed) : FDestroyed(destroyed) {}
  ~TCounted() override { ++FDestroyed; }
  int& FDestroyed;
};
struct TDerived : TCounted {
  using TCounted::TCounted;
};

// True when another thread can use the list, i.e. no operation of this thread kept the lock.
// A kept lock is released here so that the probe thread can finish and the failure is reported.
bool OtherThreadGetsIn(TThreadObjectList& list) {
  // The async policy forces a real second thread; a deferred call would run on this one, which the
  // lock lets in anyway.
  auto probe = std::async(std::launch::async, [&list] { return list.Count(); });
  // The wait ends as soon as the count arrives, so the long limit costs time only when the lock
  // was kept.
  if (probe.wait_for(std::chrono::seconds(30)) == std::future_status::ready) return true;
  list.Leave();
  probe.get();
  return false;
}

class ThreadObjectListTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) items.push_back(std::make_unique<TCounted>(destroyed));
    for (auto& item : items) list.Add(item.get());
  }
  // Declared before the items because members are destroyed in reverse order, and the items'
  // destructors still write to it.
  int destroyed = 0;
  std::vector<std::unique_ptr<TCounted>> items;
  TThreadObjectList list;
};

TEST_F(ThreadObjectListTest, BadIndexRaisesIndexErrorAndLeavesTheLock) {
  // The fixture's list holds three items, so 3 is the first bad index for reading, replacing and
  // deleting, while Insert is tried one higher, at 4.
  const struct {
    const char* name;
    std::function<void(TThreadObjectList&)> op;
    int index;
  } cases[] = {
      {"GetItem(-1)", [](TThreadObjectList& l) { l.GetItem(-1); }, -1},
      {"GetItem(Count)", [](TThreadObjectList& l) { l.GetItem(3); }, 3},
      {"SetItem(Count)", [](TThreadObjectList& l) { l.SetItem(3, nullptr); }, 3},
      {"Insert(Count+1)", [](TThreadObjectList& l) { l.Insert(4, nullptr); }, 4},
      {"Insert(-1)", [](TThreadObjectList& l) { l.Insert(-1, nullptr); }, -1},
      {"Delete(Count)", [](TThreadObjectList& l) { l.Delete(3); }, 3},
      {"FindInstanceOf(start -1)",
       [](TThreadObjectList& l) { l.FindInstanceOf(platform::ClassOf<TObject>(), false, -1); }, -1},
  };
  for (const auto& c : cases) {
    try {
      c.op(list);
      ADD_FAILURE() << c.name << " did not raise";
    } catch (const platform::EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(c.index) + ")") << c.name;
    }
    EXPECT_TRUE(OtherThreadGetsIn(list)) << c.name << " kept the lock";
  }
  EXPECT_EQ(list.Count(), 3);
}

TEST(ThreadObjectList, FirstAndLastOfEmptyListRaise) {
  TThreadObjectList list;
  EXPECT_THROW(list.First(), platform::EListError);
  EXPECT_THROW(list.Last(), platform::EListError);
  EXPECT_TRUE(OtherThreadGetsIn(list));
}

TEST_F(ThreadObjectListTest, NeverFreesItems) {
  EXPECT_EQ(list.Remove(items[0].get()), 0);
  EXPECT_EQ(list.Extract(items[1].get()), items[1].get());
  list.SetItem(0, items[0].get());  // replaces items[2]
  list.Delete(0);
  // Delete left the list empty, so an item is put back to give Clear something to drop.
  list.Add(items[2].get());
  list.Clear();
  {
    // Covers the destructor: this list goes out of scope with an item still in it.
    TThreadObjectList other;
    other.Add(items[0].get());
  }
  EXPECT_FALSE(list.OwnsObjects());
  EXPECT_EQ(destroyed, 0);
}

TEST_F(ThreadObjectListTest, OperationsActOnTheList) {
  TCounted* a = items[0].get();
  TCounted* b = items[1].get();
  TCounted* c = items[2].get();
  EXPECT_EQ(list.First(), a);
  EXPECT_EQ(list.Last(), c);
  EXPECT_EQ(list.IndexOf(b), 1);
  EXPECT_EQ(list.Add(a), 3);     // a twice: [a b c a]
  EXPECT_EQ(list.Remove(a), 0);  // the first entry goes: [b c a]
  EXPECT_EQ(list.IndexOf(a), 2);
  list.Insert(0, c);  // [c b c a]
  EXPECT_EQ(list.GetItem(0), c);
  EXPECT_EQ(list.Extract(c), c);  // [b c a]
  // Extract took only the first of the two entries for c; the later one is still here.
  EXPECT_EQ(list.GetItem(1), c);
  EXPECT_EQ(list.Remove(nullptr), -1);
  EXPECT_EQ(list.Extract(nullptr), nullptr);
  EXPECT_EQ(list.Count(), 3);
}

TEST(ThreadObjectList, FindInstanceOfExactOrDescendant) {
  int destroyed = 0;
  TCounted base(destroyed);
  TDerived derived(destroyed);
  TObject plain;
  TThreadObjectList list;
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (TObject* o : {static_cast<TObject*>(&plain), static_cast<TObject*>(&derived), static_cast<TObject*>(&base)})
    list.Add(o);
  const auto counted = platform::ClassOf<TCounted>();
  EXPECT_EQ(list.FindInstanceOf(counted, true, 0), 2);
  EXPECT_EQ(list.FindInstanceOf(counted, false, 0), 1);
  EXPECT_EQ(list.FindInstanceOf(counted, false, 2), 2);
  // The only TDerived is at index 1, before the start, and the search does not wrap round.
  EXPECT_EQ(list.FindInstanceOf(platform::ClassOf<TDerived>(), true, 2), -1);
  // A start at or past the end just finds nothing, whereas a negative start raises.
  EXPECT_EQ(list.FindInstanceOf(counted, false, 3), -1);
  EXPECT_EQ(list.FindInstanceOf(counted, false, 10), -1);
}

TEST(ThreadObjectList, EnterIsReentrantAndHoldsOtherThreadsOut) {
  TThreadObjectList list;
  TObject item;
  list.Enter();
  list.Enter();
  list.Add(&item);  // a list operation by the holder enters once more
  auto other = std::async(std::launch::async, [&list] { return list.Count(); });
  EXPECT_EQ(other.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  list.Leave();
  // Both holds must be given up before the get below, or it would wait for ever on a thread that
  // cannot enter.
  list.Leave();
  EXPECT_EQ(other.get(), 1);
}

}  // namespace
