// 64-bit-aware key deletion and existence tests.
#include "sysinfo/RegistryEx.h"

#include <vector>

#include "platform/Machine.h"
#include "platform/registry/RegApi.h"

namespace sysinfo {

using namespace platform;

namespace {
// Enough to open a key and list it, in the 64-bit view.
constexpr uint32_t kKeyExistsAccess = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_WOW64_64KEY;
}  // namespace

TRegistryEx::TRegistryEx(uint32_t access, bool isWin64) : TRegistry(access), FIsWin64(isWin64) {}

bool TRegistryEx::DeleteKeyEx(const std::string& key) {
  // The library entry takes the path as a C string, which would name the key before the NUL instead; the
  // store has one view, so the plain deletion removes the key asked for.
  if (!FIsWin64 || key.find('\0') != std::string::npos) return DeleteKey(key);
  const bool relative = key.empty() || key[0] != '\\';
  const std::string path = relative ? key : key.substr(1);

  const HKEY remembered = CurrentKey();
  const HKEY h = GetKey(key);
  if (h != 0) {
    try {
      SetCurrentKey(h);
      TRegKeyInfo info;
      if (GetKeyInfo(info)) {
        std::vector<char> name(static_cast<size_t>(info.MaxSubKeyLen) + 1);
        for (int32_t i = info.NumSubKeys - 1; i >= 0; --i) {
          auto len = static_cast<uint32_t>(name.size());
          if (RegEnumKeyExA(h, static_cast<uint32_t>(i), name.data(), &len) == ERROR_SUCCESS)
            DeleteKey(std::string(name.data(), len));
        }
      }
    } catch (...) {
      SetCurrentKey(remembered);
      RegCloseKey(h);
      throw;
    }
    SetCurrentKey(remembered);
    RegCloseKey(h);
  }

  TLibraries& libs = CurrentMachine().Libraries;
  const HMODULE lib = libs.LoadLibraryA("advapi32.dll");
  if (lib == 0) return false;
  const auto deleteKeyEx = reinterpret_cast<TRegDeleteKeyExA>(libs.GetProcAddress(lib, "RegDeleteKeyExA"));
  const bool ok = deleteKeyEx && deleteKeyEx(GetBaseKey(relative), path.c_str(), Access(), 0) == ERROR_SUCCESS;
  libs.FreeLibrary(lib);
  return ok;
}

bool TRegistryEx::KeyExistsEx(const std::string& key) {
  if (!FIsWin64) return KeyExists(key);
  const uint32_t saved = Access();
  SetAccess(kKeyExistsAccess);
  HKEY h = 0;
  try {
    h = GetKey(key);
  } catch (...) {
    SetAccess(saved);
    throw;
  }
  if (h != 0) RegCloseKey(h);
  SetAccess(saved);
  return h != 0;
}

}  // namespace sysinfo
