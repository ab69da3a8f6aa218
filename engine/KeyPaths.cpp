// Root key names, separator cuts and the redirection switch.
#include "engine/KeyPaths.h"

#include "platform/Machine.h"
#include "platform/registry/RegistryStore.h"
#include "platform/system/SystemApi.h"
#include "platform/text/Text.h"

namespace engine {

void* Wow64P = nullptr;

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

void Wow64(bool on) {
  platform::TLibraries& libs = platform::CurrentMachine().Libraries;
  const platform::HMODULE lib = libs.LoadLibraryA("kernel32.dll");
  if (lib == 0) return;
  if (on) {
    if (const auto revert = reinterpret_cast<platform::TWow64RevertWow64FsRedirection>(
            libs.GetProcAddress(lib, "Wow64RevertWow64FsRedirection")))
      revert(Wow64P);
  } else {
    if (const auto disable = reinterpret_cast<platform::TWow64DisableWow64FsRedirection>(
            libs.GetProcAddress(lib, "Wow64DisableWow64FsRedirection")))
      disable(&Wow64P);
  }
  libs.FreeLibrary(lib);
}

}  // namespace engine
