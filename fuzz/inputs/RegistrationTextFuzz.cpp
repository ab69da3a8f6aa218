// Registration text into the registry store: a refused text leaves the store as it was, an accepted one saves
// to text that loads back to the same tree.
#include "fuzz/FuzzInput.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzInput(data, size, "fuzz.reg", [](std::string_view text, const std::string& source) {
    TRegistryStore store;
    store.CreateFullName("HKLM\\Software\\Before")->SetValue("kept", REG_SZ, StringRegData("yes"));
    const std::string before = SaveRegistrationText(store);
    try {
      LoadRegistrationText(store, text, source);
    } catch (const EInputError&) {
      fuzz::Check(SaveRegistrationText(store) == before, "a refused text changed the store");
      throw;
    }
    const std::string saved = SaveRegistrationText(store);
    TRegistryStore again;
    try {
      LoadRegistrationText(again, saved, "saved.reg");
    } catch (const EInputError& e) {
      fuzz::Finding(std::string("saved text does not load back: ") + e.what());
    }
    fuzz::Check(SaveRegistrationText(again) == saved, "save, load and save again changed the text");
  });
}
