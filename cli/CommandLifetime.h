// What a command builds (a whole registry, two 20 MB texts) outlives the command when the process ends right
// after it: returning millions of small blocks to the allocator one by one costs more than some commands' work,
// and the process's end reclaims them at once. In-process callers (tests, hosts) get ordinary lifetimes.
#pragma once

#include <memory>
#include <utility>

namespace cli {

// Set by the regsweep binary, which then ends with EndProcess.
void SetProcessEndsAfterCommand(bool ends);
bool ProcessEndsAfterCommand();

// Flushes the standard streams and ends the process without running destructors.
[[noreturn]] void EndProcess(int status);

// Owns one object a command made; left to the process's end when that comes right after the command.
template <class T>
class TCommandOwned {
 public:
  template <class... A>
  explicit TCommandOwned(A&&... args) : FObject(std::make_unique<T>(std::forward<A>(args)...)) {}
  ~TCommandOwned() {
    if (ProcessEndsAfterCommand()) static_cast<void>(FObject.release());
  }
  TCommandOwned(const TCommandOwned&) = delete;
  TCommandOwned& operator=(const TCommandOwned&) = delete;

  T& operator*() const { return *FObject; }
  T* operator->() const { return FObject.get(); }

 private:
  std::unique_ptr<T> FObject;
};

}  // namespace cli
