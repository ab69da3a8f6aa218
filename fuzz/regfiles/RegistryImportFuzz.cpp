// TIORegistryEx import of registration text, from RegistryData or from a file (the first byte's low bit
// chooses): any text imports without an error escaping, leaves no key open once the component is gone, and
// makes no key past the limits Windows keeps.
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "inputs/profile/ProfileJson.h"
#include "platform/Machine.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegistryStore.h"
#include "regfiles/IORegistryEx.h"

using namespace platform;

namespace {
void CheckLimits(const TRegistryStore& store) {
  for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
    std::vector<std::pair<const TRegKeyNode*, size_t>> pending{{store.Root(root), 0}};
    while (!pending.empty()) {
      const auto [key, depth] = pending.back();
      pending.pop_back();
      fuzz::Check(depth <= kMaxKeyDepth, "a key deeper than 512 levels");
      for (const auto& v : key->Values()) fuzz::Check(ValueNameFits(v.Name), "a value name past the limit");
      for (const auto& s : key->Subkeys()) {
        fuzz::Check(KeyNameFits(s->Name()), "a key name past the limit");
        pending.emplace_back(s.get(), depth + 1);
      }
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = "/tmp/regsweep-fuzz-import-" + std::to_string(::getpid()) + ".reg";
  return fuzz::FuzzInput(data, size, file, [](std::string_view text, const std::string& source) {
    TMachine machine;
    TScopedMachine scope(machine);
    machine.ApplyProfile(DefaultSystemProfile());
    regfiles::SetMessageBoxHook([](const std::string& message) { fuzz::Finding("message box: " + message); });
    {
      regfiles::TIORegistryEx io;
      const bool fromFile = !text.empty() && (text[0] & 1);
      bool ok;
      if (fromFile) {
        WriteHostFile(source, text.substr(1));
        ok = io.ImportRegistry(source, false);
      } else {
        io.SetImportSource(regfiles::eiProperty);
        io.RegistryData().SetText(text.substr(text.empty() ? 0 : 1));
        ok = io.ImportRegistry();
      }
      fuzz::Check(ok, "an import of text that is there returned false");
    }
    fuzz::Check(machine.Registry.OpenHandleCount() == 0, "the import left a key open");
    CheckLimits(machine.Registry);
  });
}
