// Which machine is current: the one a thread made current for its scope, else the process's.
#include <gtest/gtest.h>

#include <thread>

#include "platform/Machine.h"

using namespace platform;

TEST(Machine, ScopedMachinesNestAndRestore) {
  TMachine& process = CurrentMachine();
  TMachine a, b;
  {
    TScopedMachine outer(a);
    EXPECT_EQ(&CurrentMachine(), &a);
    {
      TScopedMachine inner(b);
      EXPECT_EQ(&CurrentMachine(), &b);
    }
    EXPECT_EQ(&CurrentMachine(), &a);
  }
  EXPECT_EQ(&CurrentMachine(), &process);
}

// A machine made current on one thread is not current on another, which keeps the process's or its own.
TEST(Machine, ScopedMachineIsTheCallingThreadsOnly) {
  TMachine& process = CurrentMachine();
  TMachine mine, theirs;
  TScopedMachine scope(mine);
  TMachine *seenBefore = nullptr, *seenInside = nullptr, *seenAfter = nullptr;
  std::thread other([&] {
    seenBefore = &CurrentMachine();
    {
      TScopedMachine own(theirs);
      seenInside = &CurrentMachine();
    }
    seenAfter = &CurrentMachine();
  });
  other.join();
  EXPECT_EQ(seenBefore, &process);
  EXPECT_EQ(seenInside, &theirs);
  EXPECT_EQ(seenAfter, &process);
  EXPECT_EQ(&CurrentMachine(), &mine);
}

TEST(Machine, ProcessMachineServesThreadsWithoutAScope) {
  TMachine& fallback = CurrentMachine();
  TMachine host;
  SetCurrentMachine(&host);
  TMachine* seen = nullptr;
  std::thread([&] { seen = &CurrentMachine(); }).join();
  EXPECT_EQ(seen, &host);
  {
    TMachine scoped;
    TScopedMachine scope(scoped);
    EXPECT_EQ(&CurrentMachine(), &scoped);
  }
  EXPECT_EQ(&CurrentMachine(), &host);
  SetCurrentMachine(&fallback);
}
