// The per-thread scratch: leases that never share a buffer while held, buffers that come back with their room,
// and each thread with its own.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/threads/ThreadScratch.h"

using platform::ThreadScratch;
using platform::TScratchText;

namespace {

struct TCounterUse;
struct TOtherCounterUse;

TEST(ThreadScratch, OneObjectPerUseAndThread) {
  int& counter = ThreadScratch<TCounterUse, int>();
  counter = 7;
  EXPECT_EQ((&ThreadScratch<TCounterUse, int>()), &counter);
  EXPECT_NE((&ThreadScratch<TOtherCounterUse, int>()), &counter);
  const auto [distinct, before] = std::async(std::launch::async, [&counter] {
                                    int& theirs = ThreadScratch<TCounterUse, int>();
                                    const int made = theirs;
                                    theirs = 99;
                                    return std::make_pair(&theirs != &counter, made);
                                  }).get();
  EXPECT_TRUE(distinct);
  EXPECT_EQ(before, 0);  // made afresh on that thread
  EXPECT_EQ(counter, 7);
}

TEST(ThreadScratch, NestedLeasesNeverShareAndEarlierOnesStayPut) {
  const TScratchText outer;
  outer->assign("outer text");
  const std::string* const outerAddress = &*outer;
  {
    // Far more leases than the thread keeps buffers for, each written while all the others are held.
    std::vector<std::unique_ptr<TScratchText>> inner;
    for (int i = 0; i < 200; ++i) {
      inner.push_back(std::make_unique<TScratchText>());
      **inner.back() = std::to_string(i);
    }
    for (int i = 0; i < 200; ++i) {
      EXPECT_NE(&**inner[i], outerAddress) << i;
      EXPECT_EQ(**inner[i], std::to_string(i)) << i;
    }
  }
  EXPECT_EQ(&*outer, outerAddress);
  EXPECT_EQ(*outer, "outer text");
}

TEST(ThreadScratch, AReturnedBufferIsLentAgainWithItsRoom) {
  const std::string* first = nullptr;
  const char* data = nullptr;
  size_t capacity = 0;
  {
    const TScratchText text;
    text->assign(4096, 'x');
    first = &*text;
    data = text->data();
    capacity = text->capacity();
  }
  const TScratchText again;
  EXPECT_EQ(&*again, first);
  again->assign("short");
  EXPECT_EQ(again->data(), data);  // written into the room already made
  EXPECT_EQ(again->capacity(), capacity);
}

TEST(ThreadScratch, AnotherThreadsLeaseIsItsOwn) {
  const TScratchText mine;
  mine->assign("mine");
  const std::string* const address = &*mine;
  const bool distinct = std::async(std::launch::async, [address] {
                          const TScratchText lease;
                          lease->assign("theirs");
                          return &*lease != address;
                        }).get();
  EXPECT_TRUE(distinct);
  EXPECT_EQ(*mine, "mine");
}

}  // namespace
