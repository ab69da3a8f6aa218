// The run-time library table with the entries the package looks up.
#include "platform/system/Libraries.h"

#include "platform/registry/RegApi.h"
#include "platform/system/SystemApi.h"
#include "platform/text/Text.h"

namespace platform {

namespace {
template <class F>
FARPROC Proc(F f) {
  return reinterpret_cast<FARPROC>(f);
}
}  // namespace

TLibraries::TLibraries() {
  Register("kernel32.dll", "IsWow64Process", Proc(&IsWow64Process_Entry));
  Register("kernel32.dll", "GetNativeSystemInfo", Proc(&GetNativeSystemInfo_Entry));
  Register("kernel32.dll", "GetLongPathNameA", Proc(&GetLongPathNameA_Entry));
  Register("kernel32.dll", "Wow64DisableWow64FsRedirection", Proc(&Wow64DisableWow64FsRedirection_Entry));
  Register("kernel32.dll", "Wow64RevertWow64FsRedirection", Proc(&Wow64RevertWow64FsRedirection_Entry));
  Register("advapi32.dll", "RegDeleteKeyExA", Proc(&RegDeleteKeyExA_Entry));
}

void TLibraries::Register(std::string_view library, std::string_view entry, FARPROC proc) {
  FLibraries[UpperCase(library)][std::string(entry)] = proc;
}

void TLibraries::Remove(std::string_view entry) {
  for (auto& [name, entries] : FLibraries) entries.erase(std::string(entry));
}

HMODULE TLibraries::LoadLibraryA(std::string_view library) {
  const std::string key = UpperCase(library);
  if (!FLibraries.count(key)) return 0;
  static HMODULE next = 0x10000;
  const HMODULE h = next;
  next += 0x1000;
  FModules.emplace(h, key);
  ++FLoads;
  return h;
}

FARPROC TLibraries::GetProcAddress(HMODULE module, std::string_view entry) const {
  const auto m = FModules.find(module);
  if (m == FModules.end()) return nullptr;
  const auto& entries = FLibraries.at(m->second);
  const auto e = entries.find(std::string(entry));
  return e == entries.end() ? nullptr : e->second;
}

bool TLibraries::FreeLibrary(HMODULE module) {
  if (!FModules.erase(module)) return false;
  --FLoads;
  return true;
}

}  // namespace platform
