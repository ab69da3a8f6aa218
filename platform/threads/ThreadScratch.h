// Scratch kept from one call to the next on the same thread: text buffers and small caches, so that the path
// checks and lookups allocate nothing once their buffers have grown. It is kept per thread because the scan
// workers check paths on several threads at once, each on its own machine: one shared buffer would need a lock
// around every path, and one made per call would allocate for every path. Per-thread state that answers depend
// on (the thread's current machine, its redirection switch) is no scratch and stays with what owns it.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace platform {

// The calling thread's T for the use that Tag names (a type declared where it is used, so that no two uses
// share an object), made on the thread's first call and kept until the thread ends. For caches that a call
// compares against what it is asked and fills again when that changed.
template <class Tag, class T>
T& ThreadScratch() {
  thread_local T scratch;
  return scratch;
}

// A text buffer of the calling thread's, lent for the lifetime of this object: no other lease on the thread has
// it meanwhile, so a call may take one while its caller holds another (a check checking a part of its text).
// The buffer keeps its capacity and whatever was last written to it. Leases nested deeper than the thread keeps
// buffers for get one of their own, which allocates as it grows.
class TScratchText {
 public:
  TScratchText() : FPool(Pool()) {
    const size_t level = FPool.Lent++;
    FText = level < kKept ? &FPool.Texts[level] : &FOwn;
  }
  ~TScratchText() { --FPool.Lent; }
  TScratchText(const TScratchText&) = delete;
  TScratchText& operator=(const TScratchText&) = delete;

  std::string& operator*() const { return *FText; }
  std::string* operator->() const { return FText; }

 private:
  // Deeper than the path checks nest theirs.
  static constexpr size_t kKept = 8;
  struct TPool {
    std::array<std::string, kKept> Texts;
    size_t Lent = 0;  // lent as a stack: the leases under way on the thread
  };
  static TPool& Pool() { return ThreadScratch<TPool, TPool>(); }
  TPool& FPool;
  std::string FOwn;
  std::string* FText;
};

}  // namespace platform
