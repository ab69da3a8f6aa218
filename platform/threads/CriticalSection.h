// A re-entrant lock: the thread that holds it may enter again, and must leave as often as it entered.
#pragma once

#include <mutex>

namespace platform {

class TCriticalSection {
 public:
  TCriticalSection() = default;
  TCriticalSection(const TCriticalSection&) = delete;
  TCriticalSection& operator=(const TCriticalSection&) = delete;

  void Enter();
  // Enters when no other thread holds the lock, without waiting; true when entered.
  bool TryEnter();
  void Leave();

 private:
  std::recursive_mutex FMutex;
};

// Holds anything with Enter/Leave for one scope, so the lock is left also when the scope raises.
template <class TLockable>
class TLockScope {
 public:
  explicit TLockScope(TLockable& lock) : FLockable(lock) { FLockable.Enter(); }
  ~TLockScope() { FLockable.Leave(); }
  TLockScope(const TLockScope&) = delete;
  TLockScope& operator=(const TLockScope&) = delete;

 private:
  TLockable& FLockable;
};

}  // namespace platform
