// Root key names, separator cuts and the redirection switch.
#include "engine/KeyPaths.h"

#include "platform/Machine.h"
#include "platform/registry/RegistryStore.h"
#include "platform/system/SystemApi.h"
#include "platform/text/Text.h"
#include "platform/threads/ThreadScratch.h"

namespace engine {

constinit thread_local void* Wow64P = nullptr;

namespace {
// The order in which names are tried; the names themselves are the registry's.
constexpr uint32_t kRootLookupOrder[] = {
    platform::HKEY_CURRENT_USER, platform::HKEY_CLASSES_ROOT,   platform::HKEY_LOCAL_MACHINE,
    platform::HKEY_USERS,        platform::HKEY_CURRENT_CONFIG, platform::HKEY_DYN_DATA,
};

std::string CutLeft(std::string_view sub, std::string_view s, int32_t p) {
  if (sub.empty() || p == 0) return std::string(s);
  return std::string(s.substr(0, static_cast<size_t>(p) - 1));
}

std::string CutRight(std::string_view sub, std::string_view s, int32_t p) {
  if (sub.empty() || p == 0) return std::string(s);
  return std::string(s.substr(static_cast<size_t>(p) - 1 + sub.size()));
}
}  // namespace

std::string RootKeyToString(uint32_t rootKey) {
  for (const uint32_t root : kRootLookupOrder)
    if (root == rootKey) return platform::RootKeyName(root);
  return {};
}

uint32_t StringToRootKey(std::string_view name) {
  for (const uint32_t root : kRootLookupOrder)
    if (platform::RootKeyName(root) == name) return root;
  return 0;
}

int32_t RightPosEx(std::string_view sub, std::string_view s) {
  if (sub.empty() || s.empty() || sub.size() > s.size()) return 0;
  const size_t p = s.rfind(sub);
  return p == std::string_view::npos ? 0 : static_cast<int32_t>(p + 1);
}

std::string GetLeft(std::string_view sub, std::string_view s) { return CutLeft(sub, s, platform::Pos(sub, s)); }
std::string GetRight(std::string_view sub, std::string_view s) { return CutRight(sub, s, platform::Pos(sub, s)); }
std::string GetLeftR(std::string_view sub, std::string_view s) { return CutLeft(sub, s, RightPosEx(sub, s)); }
std::string GetRightR(std::string_view sub, std::string_view s) { return CutRight(sub, s, RightPosEx(sub, s)); }

int32_t CharCount(char c, std::string_view s) {
  int32_t n = 0;
  for (const char x : s) n += x == c ? 1 : 0;
  return n;
}

namespace {
// The two redirection entries as the current table has them. The checks switch redirection around single file
// tests, so the library is looked up again only when the table changes (another machine, another profile).
struct TWow64Entries {
  const platform::TLibraries* Libraries = nullptr;
  uint64_t Version = 0;
  bool Loaded = false;
  platform::TWow64DisableWow64FsRedirection Disable = nullptr;
  platform::TWow64RevertWow64FsRedirection Revert = nullptr;
};

const TWow64Entries& Wow64Entries() {
  TWow64Entries& t = platform::ThreadScratch<TWow64Entries, TWow64Entries>();
  platform::TLibraries& libs = platform::CurrentMachine().Libraries;
  if (t.Libraries == &libs && t.Version == libs.Version()) return t;
  t = {&libs, libs.Version(), false, nullptr, nullptr};
  const platform::HMODULE lib = libs.LoadLibraryA("kernel32.dll");
  if (lib == 0) return t;
  t.Loaded = true;
  t.Disable = reinterpret_cast<platform::TWow64DisableWow64FsRedirection>(
      libs.GetProcAddress(lib, "Wow64DisableWow64FsRedirection"));
  t.Revert = reinterpret_cast<platform::TWow64RevertWow64FsRedirection>(
      libs.GetProcAddress(lib, "Wow64RevertWow64FsRedirection"));
  libs.FreeLibrary(lib);
  return t;
}
}  // namespace

void Wow64(bool on) {
  const TWow64Entries& e = Wow64Entries();
  if (!e.Loaded) return;
  if (on) {
    if (e.Revert) e.Revert(Wow64P);
  } else {
    if (e.Disable) e.Disable(&Wow64P);
  }
}

}  // namespace engine
