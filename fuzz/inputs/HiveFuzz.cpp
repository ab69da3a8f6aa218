// A hive file of the fuzz bytes mounted into a store: libhivex refuses it or the mount succeeds, a refused
// hive leaves the store as it was, and a mounted one keeps the limits Windows keeps and dumps to text that
// reads back the same.
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = "/tmp/regsweep-fuzz-hive-" + std::to_string(::getpid()) + ".hive";
  return fuzz::FuzzInput(data, size, file, [](std::string_view bytes, const std::string& path) {
    WriteHostFile(path, bytes);
    TRegistryStore store;
    store.CreateFullName("HKLM\\SOFTWARE\\Before")->SetValue("kept", REG_SZ, StringRegData("yes"));
    const std::string before = SaveRegistrationText(store);
    // Mounted a few levels down, so the depth limit counts the levels above the hive too.
    const std::string at = "HKLM\\SOFTWARE\\Mounted\\Here";
    THiveInfo info;
    try {
      info = MountHive(store, at, path);
    } catch (const EInputError&) {
      fuzz::Check(SaveRegistrationText(store) == before, "a refused hive changed the store");
      throw;
    }
    fuzz::Check(store.FindFullName("HKLM\\SOFTWARE\\Before") != nullptr, "mounting lost a key beside it");
    const TRegKeyNode* top = store.FindFullName(at);
    fuzz::Check(top != nullptr, "the mounted hive is not there");
    size_t keys = 0;
    std::vector<const TRegKeyNode*> pending{top};
    while (!pending.empty()) {
      const TRegKeyNode* k = pending.back();
      pending.pop_back();
      ++keys;
      fuzz::Check(k->Depth() <= kMaxKeyDepth, "a key deeper than 512 levels");
      for (const auto& v : k->Values()) fuzz::Check(ValueNameFits(v.Name), "a value name past the limit");
      for (const auto& s : k->Subkeys()) {
        fuzz::Check(KeyNameFits(s->Name()) && !s->Name().empty(), "a key name that Windows refuses");
        pending.push_back(s.get());
      }
    }
    fuzz::Check(keys <= info.Keys, "more keys than the hive holds");
    // Whatever names the hive holds, its dump reads back to the same text.
    const std::string dump = SaveRegistrationText(store);
    TRegistryStore again;
    try {
      LoadRegistrationText(again, dump, "dump.reg");
    } catch (const EInputError& e) {
      fuzz::Finding(std::string("the dump does not read back: ") + e.what());
    }
    fuzz::Check(SaveRegistrationText(again) == dump, "the dump reads back to another text");
  });
}
