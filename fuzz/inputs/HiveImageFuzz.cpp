// The in-place hive editor over a hive of the fuzz bytes that the reader takes (a repair only edits such hives):
// the editor takes it or refuses it naming it; removing the root's first subkey leaves a hive that reads as the
// original less that key, and copying it back from the original gives the original's tree again.
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/hives/HiveImage.h"
#include "platform/registry/KeyTrees.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;

namespace {
constexpr const char* kAt = "HKLM\\FUZZ";

std::string Text(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzInput(data, size, "fuzz.hive", [](std::string_view bytes, const std::string& source) {
    TRegistryStore was;
    MountHiveBytes(was, kAt, source, bytes);
    const THiveImage original(std::vector<uint8_t>(bytes.begin(), bytes.end()), source);
    const TRegKeyNode* root = was.FindFullName(kAt);
    if (!root || root->Subkeys().empty()) return;
    const std::string name = root->Subkeys().front()->Name();
    THiveImage edited(std::vector<uint8_t>(bytes.begin(), bytes.end()), source);
    try {
      edited.DeleteKey(name);
    } catch (const EInputError&) {
      return;  // damage below the key: refused before anything changed
    }
    const std::string less = Text(edited.Finish(0));
    TRegistryStore after;
    MountHiveBytes(after, kAt, source, less);
    TRegistryStore want;
    MountHiveBytes(want, kAt, source, bytes);
    want.DeleteFullName(std::string(kAt) + "\\" + name);
    fuzz::Check(SameKeyTree(*after.FindFullName(kAt), *want.FindFullName(kAt)), "a deletion changed another key");
    THiveImage back(std::vector<uint8_t>(less.begin(), less.end()), source);
    back.CopyKeyFrom(original, name);
    TRegistryStore restored;
    MountHiveBytes(restored, kAt, source, Text(back.Finish(0)));
    fuzz::Check(SameKeyTree(*restored.FindFullName(kAt), *root), "the key copied back is not the original's");
  });
}
