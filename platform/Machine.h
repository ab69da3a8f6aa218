// The machine the platform stands in for: its registry, file system, system profile and libraries. The host
// chooses the machine, for the process or for one thread; tests build their own and make it current for their
// scope.
#pragma once

#include "platform/files/FileSystem.h"
#include "platform/registry/RegistryStore.h"
#include "platform/system/Libraries.h"
#include "platform/system/SystemProfile.h"

namespace platform {

struct TMachine {
  TMachine();
  TRegistryStore Registry;
  TFileSystem Files;
  TSystemProfile Profile;
  TLibraries Libraries;

  // Takes the profile and sets up what follows from it (missing library entries, the redirected folders).
  void ApplyProfile(TSystemProfile profile);
};

// The calling thread's machine while a TScopedMachine on that thread is alive, else the process's machine: a
// default, empty one until the host sets another with SetCurrentMachine.
TMachine& CurrentMachine();
void SetCurrentMachine(TMachine* machine);

// Makes a machine current on the calling thread for the lifetime of this object, then restores the previous
// one. Two threads may each have their own, so that a host can examine two machines at once.
class TScopedMachine {
 public:
  explicit TScopedMachine(TMachine& machine);
  ~TScopedMachine();
  TScopedMachine(const TScopedMachine&) = delete;
  TScopedMachine& operator=(const TScopedMachine&) = delete;

 private:
  TMachine* FPrevious;  // null: the process's machine
};

}  // namespace platform
