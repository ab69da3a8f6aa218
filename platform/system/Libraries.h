// Libraries whose entries are found by name at run time ("kernel32.dll", "advapi32.dll"). A system profile
// can leave entries out, so that callers' paths for a missing entry can be exercised.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

using HMODULE = uintptr_t;
using FARPROC = void (*)();

class TLibraries {
 public:
  TLibraries();
  // Names compare without regard to case, as Windows library and entry lookups do for libraries.
  void Register(std::string_view library, std::string_view entry, FARPROC proc);
  // Removes an entry from whichever library has it.
  void Remove(std::string_view entry);

  HMODULE LoadLibraryA(std::string_view library);
  FARPROC GetProcAddress(HMODULE module, std::string_view entry) const;
  bool FreeLibrary(HMODULE module);
  // Loads not yet released, so tests can see that every path releases what it loaded.
  int LoadCount() const { return FLoads; }

 private:
  std::map<std::string, std::map<std::string, FARPROC>> FLibraries;  // upper-cased library name
  std::map<HMODULE, std::string> FModules;
  int FLoads = 0;
};

}  // namespace platform
