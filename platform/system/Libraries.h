// Libraries whose entries are found by name at run time ("kernel32.dll", "advapi32.dll"). A system profile
// can leave entries out, so that callers' paths for a missing entry can be exercised.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using HMODULE = uintptr_t;
using FARPROC = void (*)();

class TLibraries {
 public:
  TLibraries();
  // Loaded modules point into the table, which moves whole but is never copied.
  TLibraries(const TLibraries&) = delete;
  TLibraries& operator=(const TLibraries&) = delete;
  TLibraries(TLibraries&& other) noexcept;
  TLibraries& operator=(TLibraries&& other) noexcept;
  // Names compare without regard to case, as Windows library and entry lookups do for libraries.
  void Register(std::string_view library, std::string_view entry, FARPROC proc);
  // Removes an entry from whichever library has it.
  void Remove(std::string_view entry);

  HMODULE LoadLibraryA(std::string_view library);
  FARPROC GetProcAddress(HMODULE module, std::string_view entry) const;
  bool FreeLibrary(HMODULE module);
  // Loads not yet released, so tests can see that every path releases what it loaded.
  int LoadCount() const { return FLoads; }
  // Differs between tables and changes whenever an entry is registered or removed, so that a caller may keep
  // the entries it found for as long as the version stays the same.
  uint64_t Version() const { return FVersion; }

 private:
  // Library names compare as upper case, so that a lookup needs no upper-cased copy.
  struct TNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using TEntries = std::map<std::string, FARPROC, std::less<>>;
  std::map<std::string, TEntries, TNameLess> FLibraries;      // upper-cased library name
  std::vector<std::pair<HMODULE, const TEntries*>> FModules;  // loaded and not yet released
  int FLoads = 0;
  uint64_t FVersion;
};

}  // namespace platform
