// The run-time library table with the entries the package looks up.
#include "platform/system/Libraries.h"

#include <atomic>

#include "platform/registry/RegApi.h"
#include "platform/system/SystemApi.h"
#include "platform/text/Text.h"

namespace platform {

namespace {
template <class F>
FARPROC Proc(F f) {
  return reinterpret_cast<FARPROC>(f);
}

// Never the same twice in a process, so that a table made where another was gets another version.
uint64_t NextVersion() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Module handles are unique in the process, and machines on two threads load libraries at once.
HMODULE NextModule() {
  static std::atomic<HMODULE> next{0x10000};
  return next.fetch_add(0x1000, std::memory_order_relaxed);
}
}  // namespace

bool TLibraries::TNameLess::operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }

TLibraries::TLibraries(TLibraries&& other) noexcept
    : FLibraries(std::move(other.FLibraries)),
      FModules(std::move(other.FModules)),
      FLoads(other.FLoads),
      FVersion(NextVersion()) {
  other.FVersion = NextVersion();
}

TLibraries& TLibraries::operator=(TLibraries&& other) noexcept {
  FLibraries = std::move(other.FLibraries);
  FModules = std::move(other.FModules);
  FLoads = other.FLoads;
  FVersion = NextVersion();
  other.FVersion = NextVersion();
  return *this;
}

TLibraries::TLibraries() : FVersion(NextVersion()) {
  Register("kernel32.dll", "IsWow64Process", Proc(&IsWow64Process_Entry));
  Register("kernel32.dll", "GetNativeSystemInfo", Proc(&GetNativeSystemInfo_Entry));
  Register("kernel32.dll", "GetLongPathNameA", Proc(&GetLongPathNameA_Entry));
  Register("kernel32.dll", "Wow64DisableWow64FsRedirection", Proc(&Wow64DisableWow64FsRedirection_Entry));
  Register("kernel32.dll", "Wow64RevertWow64FsRedirection", Proc(&Wow64RevertWow64FsRedirection_Entry));
  Register("advapi32.dll", "RegDeleteKeyExA", Proc(&RegDeleteKeyExA_Entry));
}

void TLibraries::Register(std::string_view library, std::string_view entry, FARPROC proc) {
  FLibraries[UpperCase(library)][std::string(entry)] = proc;
  FVersion = NextVersion();
}

void TLibraries::Remove(std::string_view entry) {
  for (auto& [name, entries] : FLibraries) {
    const auto e = entries.find(entry);
    if (e != entries.end()) entries.erase(e);
  }
  FVersion = NextVersion();
}

HMODULE TLibraries::LoadLibraryA(std::string_view library) {
  const auto lib = FLibraries.find(library);
  if (lib == FLibraries.end()) return 0;
  const HMODULE h = NextModule();
  FModules.emplace_back(h, &lib->second);
  ++FLoads;
  return h;
}

FARPROC TLibraries::GetProcAddress(HMODULE module, std::string_view entry) const {
  for (const auto& [handle, entries] : FModules) {
    if (handle != module) continue;
    const auto e = entries->find(entry);
    return e == entries->end() ? nullptr : e->second;
  }
  return nullptr;
}

bool TLibraries::FreeLibrary(HMODULE module) {
  for (auto it = FModules.begin(); it != FModules.end(); ++it) {
    if (it->first != module) continue;
    FModules.erase(it);
    --FLoads;
    return true;
  }
  return false;
}

}  // namespace platform
