// The re-entrant lock: its holder enters again; other threads get in only once it has left as often.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "platform/threads/CriticalSection.h"

using platform::TCriticalSection;
using platform::TLockScope;

namespace {

// Checks that a lock's holder can enter it repeatedly and that a scope object leaves it when an
// exception unwinds. Probing takes a second thread, since TryEnter would succeed for the holder; a
// probe that gets in leaves again at once.
bool OtherThreadCanEnter(TCriticalSection& cs) {
  return std::async(std::launch::async,
                    [&cs] {
                      if (!cs.TryEnter()) return false;
                      cs.Leave();
                      return true;
                    })
      .get();
}

TEST(CriticalSection, ReentrantForItsHolderOnly) {
  TCriticalSection cs;
  cs.Enter();
  EXPECT_TRUE(cs.TryEnter());
  EXPECT_FALSE(OtherThreadCanEnter(cs));
  cs.Leave();
  // Two entries need two leaves: after the first, one hold remains and others stay out.
  EXPECT_FALSE(OtherThreadCanEnter(cs));
  cs.Leave();
  EXPECT_TRUE(OtherThreadCanEnter(cs));
}

TEST(CriticalSection, ScopeLeavesAlsoWhenItRaises) {
  TCriticalSection cs;
  try {
    TLockScope<TCriticalSection> lock(cs);
    EXPECT_FALSE(OtherThreadCanEnter(cs));
    throw std::runtime_error("fail");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(OtherThreadCanEnter(cs));
}

}  // namespace
