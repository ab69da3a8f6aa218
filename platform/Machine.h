// The machine the platform stands in for: its registry, file system, system profile and libraries. The host
// chooses the machine; tests build their own and make it current for their scope.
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

// The current machine; a default, empty one until a host or test sets another.
TMachine& CurrentMachine();
void SetCurrentMachine(TMachine* machine);

// Makes a machine current for the lifetime of this object, then restores the previous one.
class TScopedMachine {
 public:
  explicit TScopedMachine(TMachine& machine);
  ~TScopedMachine();
  TScopedMachine(const TScopedMachine&) = delete;
  TScopedMachine& operator=(const TScopedMachine&) = delete;

 private:
  TMachine* FPrevious;
};

}  // namespace platform
