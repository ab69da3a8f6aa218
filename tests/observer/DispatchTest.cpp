// Notifying observers: order, single and multiple dispatch, failing observers and re-entrant changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "observer/ObserverClass.h"
#include "ui/vcl/Component.h"

using observer::EObserverNotSupport;
using observer::TCustomDispatch;
using observer::TCustomObserver;

namespace {

// Drives a dispatcher with small observers that each log one letter when asked, so the order and
// number of calls can be read off a single string. A probe logs its letter and keeps the
// dispatcher pointer, then runs its OnUpdate hook, and only then throws or returns its answer.
// That lets a hook attach, detach or notify in the middle of a walk. Entries are asked from the
// last attached to the first, and in single mode the walk ends at the first one that returns true.
// The log and the probes are declared ahead of the dispatcher, so they outlive the pointers it is
// given.
enum TAnswer { Handles, Passes, Raises, RaisesOther };

// Writes its name to a shared log when asked, then answers as told.
class TProbe : public TCustomObserver {
 public:
  TProbe(std::string& log, char name, TAnswer answer = Handles) : FLog(log), FName(name), FAnswer(answer) {}
  bool ProcessUpdate(TCustomDispatch* dispatcher) override {
    FLog += FName;
    LastDispatcher = dispatcher;
    if (OnUpdate) OnUpdate(dispatcher);
    if (FAnswer == Raises) throw std::runtime_error("observer failed");
    // An int does not derive from std::exception, so a dispatcher that caught only that base would
    // let this one escape from NotifyObservers.
    if (FAnswer == RaisesOther) throw 42;
    return FAnswer == Handles;
  }
  char Name() const { return FName; }
  TCustomDispatch* LastDispatcher = nullptr;
  std::function<void(TCustomDispatch*)> OnUpdate;

 private:
  // Probes of one test share this string, which is what puts their letters in calling order; it
  // must outlive them.
  std::string& FLog;
  char FName;
  TAnswer FAnswer;
};

TEST(Dispatch, AsksFromLastAttachedAndStopsAsTheModeSays) {
  // A throwing observer counts as one that did not handle the update. In single mode, when C
  // raises, B is asked next and handles it, giving CB; in the last row C passes, B raises and A
  // handles, giving CBA.
  const struct {
    bool multiple;
    TAnswer a, b, c;
    const char* asked;
  } cases[] = {
      {false, Handles, Handles, Handles, "C"}, {true, Handles, Handles, Handles, "CBA"},
      {false, Handles, Handles, Passes, "CB"}, {false, Passes, Passes, Passes, "CBA"},
      {false, Handles, Handles, Raises, "CB"}, {false, Handles, Handles, RaisesOther, "CB"},
      {true, Handles, Raises, Handles, "CBA"}, {false, Handles, Raises, Passes, "CBA"},
  };
  for (const auto& c : cases) {
    std::string log;
    TProbe a(log, 'A', c.a), b(log, 'B', c.b), cc(log, 'C', c.c);
    TCustomDispatch dispatch(c.multiple);
    EXPECT_EQ(dispatch.Attach(&a), 0);
    EXPECT_EQ(dispatch.Attach(&b), 1);
    EXPECT_EQ(dispatch.Attach(&cc), 2);
    dispatch.NotifyObservers();
    // The answers print as their enumerator numbers: the row where C raises and the others handle
    // shows "multiple 0 answers 002".
    EXPECT_EQ(log, c.asked) << "multiple " << c.multiple << " answers " << c.a << c.b << c.c;
  }
}

TEST(Dispatch, ObserverInterfaceIdentifier) {
  EXPECT_EQ(observer::IObserver::IID.ToString(), "{8ED26F9D-9377-4829-B305-3A825ECC231B}");
  TCustomObserver o;
  EXPECT_TRUE(platform::Supports(&o, observer::IObserver::IID));
  EXPECT_TRUE(platform::Supports(&o, platform::IInterface::IID));
}

TEST(Dispatch, ObserversAreHandedTheDispatcher) {
  std::string log;
  TProbe a(log, 'A');
  TCustomDispatch dispatch(false);
  // Starts as true, so the check below also fails if the hook never runs.
  bool modeSeen = true;
  a.OnUpdate = [&](TCustomDispatch* d) { modeSeen = d->MultipleDispatch(); };
  dispatch.Attach(&a);
  dispatch.NotifyObservers();
  EXPECT_EQ(a.LastDispatcher, &dispatch);
  EXPECT_FALSE(modeSeen);
}

TEST(Dispatch, SetMultipleDispatchSwitchesTheMode) {
  std::string log;
  TProbe a(log, 'A'), b(log, 'B');
  TCustomDispatch dispatch(false);
  dispatch.Attach(&a);
  dispatch.Attach(&b);
  dispatch.SetMultipleDispatch(true);
  EXPECT_TRUE(dispatch.MultipleDispatch());
  dispatch.NotifyObservers();
  dispatch.SetMultipleDispatch(false);
  dispatch.NotifyObservers();
  // The first walk is in multiple mode and gives BA; the second stops at B, which handles the
  // update, and adds one more B.
  EXPECT_EQ(log, "BAB");
}

TEST(Dispatch, AttachOfANonObserverRaisesAndLeavesTheListAlone) {
  std::string log;
  TProbe a(log, 'A');
  platform::TComponent plain;
  TCustomDispatch dispatch(true);
  dispatch.Attach(&a);
  // A component without the observer interface and a null pointer must be refused with the same
  // error.
  for (platform::TComponent* c : {&plain, static_cast<platform::TComponent*>(nullptr)}) {
    try {
      dispatch.Attach(c);
      ADD_FAILURE() << "attached a non-observer";
    } catch (const EObserverNotSupport& e) {
      EXPECT_STREQ(e.what(), "Observer dispatch interface not support.");
    }
  }
  EXPECT_FALSE(dispatch.ObserverSupport(&plain));
  EXPECT_TRUE(dispatch.ObserverSupport(&a));
  // Index 1 shows that the refused calls added nothing, and that attaching the same component
  // again makes a second entry.
  EXPECT_EQ(dispatch.Attach(&a), 1);
}

TEST(Dispatch, NotifyWithNoObserversAsksNoOneAndLeavesTheLock) {
  std::string log;
  TProbe a(log, 'A');
  TCustomDispatch dispatch(false);
  dispatch.NotifyObservers();
  EXPECT_EQ(dispatch.Attach(&a), 0);
  dispatch.Detach(&a);
  dispatch.NotifyObservers();
  EXPECT_EQ(log, "");
}

TEST(Dispatch, DetachRemovesOneEntryOfAComponentAttachedTwice) {
  std::string log;
  TProbe a(log, 'A'), b(log, 'B');
  TCustomDispatch dispatch(true);
  dispatch.Attach(&a);
  dispatch.Attach(&b);
  dispatch.Attach(&a);
  dispatch.NotifyObservers();
  dispatch.Detach(&a);  // the first entry goes, so B is now before the remaining A
  dispatch.NotifyObservers();
  dispatch.Detach(&a);
  dispatch.Detach(&a);  // not attached any more: nothing happens
  dispatch.NotifyObservers();
  // The list is [A B A], then [B A], then [B], and each walk reads it from its end.
  EXPECT_EQ(log,
            "ABA"
            "AB"
            "B");
}

TEST(Dispatch, BaseObserverDoesNotHandle) {
  std::string log;
  TProbe a(log, 'A');
  TCustomObserver plain;
  TCustomDispatch dispatch(false);
  dispatch.Attach(&a);
  // Attached last and so asked first; its false answer is what lets the single-mode walk go on to
  // A.
  dispatch.Attach(&plain);
  dispatch.NotifyObservers();
  EXPECT_FALSE(plain.ProcessUpdate(&dispatch));
  EXPECT_EQ(log, "A");
}

TEST(Dispatch, DoUpdateOfANonObserverRaises) {
  platform::TComponent plain;
  TCustomDispatch dispatch(false);
  // Called directly because Attach would refuse both arguments; here the failed interface cast
  // reaches the caller.
  EXPECT_THROW(dispatch.DoUpdate(&plain), platform::EIntfCastError);
  EXPECT_THROW(dispatch.DoUpdate(nullptr), platform::EIntfCastError);
}

// Counts the interface references the dispatcher takes.
class TCountingProbe : public TProbe {
 public:
  using TProbe::TProbe;
  // Both overrides only count. The probes live on the stack, so a count that falls to zero must
  // not free anything.
  int32_t _AddRef() override {
    MaxRefs = std::max(MaxRefs, ++Refs);
    return Refs;
  }
  int32_t _Release() override { return --Refs; }
  int32_t Refs = 0;
  int32_t MaxRefs = 0;
};

TEST(Dispatch, InterfaceReferenceIsReleasedAlsoWhenTheObserverRaises) {
  std::string log;
  TCountingProbe ok(log, 'A'), failing(log, 'B', Raises);
  TCustomDispatch dispatch(true);
  dispatch.Attach(&ok);
  dispatch.Attach(&failing);
  dispatch.NotifyObservers();
  EXPECT_EQ(log, "BA");
  for (const TCountingProbe* p : {&ok, &failing}) {
    // A peak of one means that a reference was really taken and that no two were held at once; the
    // zero below shows it was given back, for the throwing observer too.
    EXPECT_EQ(p->MaxRefs, 1);
    EXPECT_EQ(p->Refs, 0);
  }
}

// A dispatcher that narrows what it accepts and counts what it dispatches, through the virtual slots.
class TPickyDispatch : public TCustomDispatch {
 public:
  TPickyDispatch() : TCustomDispatch(true) {}
  bool ObserverSupport(platform::TComponent* component) override {
    // The base test comes first, so Tag is read only from a component the base class has accepted.
    return TCustomDispatch::ObserverSupport(component) && component->Tag == 1;
  }
  bool DoUpdate(platform::TComponent* component) override {
    ++Updates;
    return TCustomDispatch::DoUpdate(component);
  }
  int Updates = 0;
};

TEST(Dispatch, DescendantsDecideSupportAndUpdate) {
  std::string log;
  TProbe accepted(log, 'A'), refused(log, 'R');
  accepted.Tag = 1;
  TPickyDispatch dispatch;
  dispatch.Attach(&accepted);
  // This is a real observer, refused only because its Tag is not 1, which shows that Attach asks
  // the overridden ObserverSupport.
  EXPECT_THROW(dispatch.Attach(&refused), EObserverNotSupport);
  dispatch.NotifyObservers();
  EXPECT_EQ(dispatch.Updates, 1);
  EXPECT_EQ(log, "A");
}

TEST(Dispatch, ObserverMayAttachFromItsOwnUpdate) {
  std::string log;
  TProbe a(log, 'A', Passes), late(log, 'L', Passes);
  TCustomDispatch dispatch(false);
  a.OnUpdate = [&](TCustomDispatch* d) {
    // The probe's own letter is already logged, so the size is 1 only in the first walk. In the
    // second the log is "ALA" by now, and nothing more is attached.
    if (log.size() == 1) d->Attach(&late);  // the lock is this thread's already: no deadlock
  };
  dispatch.Attach(&a);
  dispatch.NotifyObservers();  // the new entry lies above the walk, so it waits for the next one
  EXPECT_EQ(log, "A");
  dispatch.NotifyObservers();
  EXPECT_EQ(log,
            "A"
            "LA");
}

TEST(Dispatch, ObserverMayDetachItselfAndOthersFromItsOwnUpdate) {
  std::string log;
  TProbe a(log, 'A'), b(log, 'B'), c(log, 'C');
  TCustomDispatch dispatch(true);
  // C removes the entry being asked and the one next in turn, which leaves [A]; the walk must
  // still reach A and must not look for B at its old index.
  c.OnUpdate = [&](TCustomDispatch* d) {
    d->Detach(&c);
    d->Detach(&b);
  };
  dispatch.Attach(&a);
  dispatch.Attach(&b);
  dispatch.Attach(&c);
  dispatch.NotifyObservers();  // the walk goes on below what was removed
  dispatch.NotifyObservers();
  EXPECT_EQ(log,
            "CA"
            "A");
}

// Each entry attached when a notification starts is offered it at most once, and every one of them that is
// still attached when its turn comes is offered it, whatever the observers detach and attach meanwhile.
TEST(Dispatch, EveryAttachedEntryIsAskedOnceWhateverIsDetachedDuringTheWalk) {
  // Removing an entry at or below the walk shifts the rest down. When C, at index 2 of [A B C D],
  // detaches A, C itself moves to index 1; a walk that merely counted down would ask it again,
  // whereas the right next entry is B at index 0.
  const struct {
    const char* Name;
    const char* Attached;  // in attach order; the walk starts at the last
    char Actor;            // acts during its first update
    const char* Attaches;  // attached by the actor, then
    const char* Detaches;  // detached by it, in order
    const char* Asked;
  } cases[] = {
      {"C detaches A, below it", "ABCD", 'C', "", "A", "DCB"},
      {"C detaches B, next to ask", "ABCD", 'C', "", "B", "DCA"},
      {"C detaches itself", "ABCD", 'C', "", "C", "DCBA"},
      {"C detaches D, already asked", "ABCD", 'C', "", "D", "DCBA"},
      {"C detaches A and B", "ABCD", 'C', "", "AB", "DC"},
      {"D detaches all below it", "ABCD", 'D', "", "ABC", "D"},
      {"C attaches E and detaches A", "ABCD", 'C', "E", "A", "DCB"},
      {"C attaches A again and detaches A", "ABCD", 'C', "A", "A", "DCB"},
      {"A, attached twice, loses its first entry", "ABA", 'B', "", "A", "AB"},
      {"B detaches A twice, the asked entry too", "ABA", 'B', "", "AA", "AB"},
  };
  for (const auto& c : cases) {
    std::string log;
    std::vector<std::unique_ptr<TProbe>> probes;
    // Gives the same probe for the same letter, so "ABA" attaches one component twice. The probes
    // are held by pointer, so their addresses stay valid while the vector grows.
    auto probe = [&](char name) -> TProbe* {
      for (auto& p : probes)
        if (p->Name() == name) return p.get();
      probes.push_back(std::make_unique<TProbe>(log, name, Passes));
      return probes.back().get();
    };
    TCustomDispatch dispatch(true);
    for (const char* n = c.Attached; *n; ++n) dispatch.Attach(probe(*n));
    TProbe* actor = probe(c.Actor);
    bool acted = false;
    actor->OnUpdate = [&](TCustomDispatch* d) {
      // Keeps the changes to the actor's first update, even if a faulty walk asks it again.
      if (acted) return;
      acted = true;
      // Attaching comes first, so that with A in both strings the list is [A B C D A] when Detach
      // takes the first A; the new one lies above the walk and is not asked.
      for (const char* n = c.Attaches; *n; ++n) d->Attach(probe(*n));
      for (const char* n = c.Detaches; *n; ++n) d->Detach(probe(*n));
    };
    dispatch.NotifyObservers();
    EXPECT_EQ(log, c.Asked) << c.Name;
  }
}

TEST(Dispatch, ANotificationInsideAnUpdateKeepsTheOuterWalkInStep) {
  std::string log;
  TProbe a(log, 'A', Passes), b(log, 'B', Passes), c(log, 'C', Passes);
  TCustomDispatch dispatch(true);
  dispatch.Attach(&a);
  dispatch.Attach(&b);
  dispatch.Attach(&c);
  int calls = 0;
  // C notifies again; inside that walk B detaches A, below both walks' positions.
  c.OnUpdate = [&](TCustomDispatch* d) {
    // Only C's first update notifies; without the count each inner walk would start another and
    // never end.
    if (++calls == 1) d->NotifyObservers();
  };
  b.OnUpdate = [&](TCustomDispatch* d) { d->Detach(&a); };
  // The inner walk asks C and then B, which detaches A and leaves [B C]. The outer walk stood at
  // C, now at index 1 instead of 2, so it goes on with B; B's second Detach finds no A and does
  // nothing.
  dispatch.NotifyObservers();
  EXPECT_EQ(log,
            "C"
            "CB"  // the inner walk
            "B");
}

}  // namespace
