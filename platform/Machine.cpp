// The current machine and the setup that follows from its profile.
#include "platform/Machine.h"

#include "platform/text/Text.h"

namespace platform {

namespace {
// Returns a reference to the pointer itself, so that SetCurrentMachine can assign through it.
TMachine*& ProcessMachine() {
  static TMachine fallback;
  static TMachine* current = &fallback;
  return current;
}
// Set only by TScopedMachine, whose scope is one thread's.
constinit thread_local TMachine* tThreadMachine = nullptr;
}  // namespace

TMachine::TMachine() = default;

void TMachine::ApplyProfile(TSystemProfile profile) {
  Profile = std::move(profile);
  // Starts again from a fresh set, so functions removed for an earlier profile do not stay
  // missing.
  Libraries = TLibraries();
  for (const auto& f : Profile.MissingFunctions) Libraries.Remove(f);
  const auto windir = Profile.GetEnvironmentVariable("windir");
  // Both branches set the redirection, so folders left from an earlier 64-bit profile are cleared
  // when the new one has none.
  if (Profile.Win64 && windir && !windir->empty())
    Files.SetRedirection(IncludeTrailingBackslash(*windir) + "System32",
                         IncludeTrailingBackslash(*windir) + "SysWOW64");
  else
    Files.SetRedirection("", "");
}

TMachine& CurrentMachine() { return tThreadMachine ? *tThreadMachine : *ProcessMachine(); }

// Only the pointer is kept, so the machine must outlive its time as the current one.
void SetCurrentMachine(TMachine* machine) { ProcessMachine() = machine; }

// The previous pointer is saved before it is replaced, so nested scopes unwind correctly when they
// end in reverse order on the same thread.
TScopedMachine::TScopedMachine(TMachine& machine) : FPrevious(tThreadMachine) { tThreadMachine = &machine; }

TScopedMachine::~TScopedMachine() { tThreadMachine = FPrevious; }

}  // namespace platform
