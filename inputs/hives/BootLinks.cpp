// Boot-time links and the merged classes root over the registry store.
#include "inputs/hives/BootLinks.h"

#include <cstdio>
#include <string>

#include "inputs/hives/StoredValues.h"
#include "platform/registry/RegistryStore.h"

namespace platform {

namespace {

constexpr const char* kSystem = "HKEY_LOCAL_MACHINE\\SYSTEM";
constexpr const char* kCurrentControlSet = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet";
constexpr const char* kHardwareProfiles = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Hardware Profiles";
constexpr const char* kUserClasses = "HKEY_CURRENT_USER\\Software\\Classes";
constexpr const char* kMachineClasses = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes";

// The number is padded with zeros to at least digits places: ("ControlSet", 3, 1) gives
// ControlSet001 and ("", 4, 1) gives 0001. Ten digits after the longer prefix still fit the
// buffer.
std::string Numbered(const char* prefix, int digits, uint32_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%0*u", prefix, digits, n);
  return buf;
}

// Links parent\name to target when the target exists and parent\name is missing or already a link.
void LinkIfFree(TRegistryStore& store, const std::string& parent, const char* name, const std::string& target) {
  TRegKeyNode* p = store.FindFullName(parent);
  if (!p || !store.FindFullName(target)) return;
  const TRegKeyNode* existing = p->FindSubkey(name);
  // A key without a link target is a real one and stays. An existing link is made again, so a
  // later call follows a changed number.
  if (existing && existing->LinkTarget().empty()) return;
  store.MakeLink(parent + "\\" + name, target);
}

// Copies from's keys and values into to, from's values winning.
void MergeInto(const TRegKeyNode& from, TRegKeyNode& to) {
  for (const auto& v : from.Values()) to.SetValue(v.Name, v.Type, v.Data);
  for (const auto& sub : from.Subkeys()) {
    TRegKeyNode* dest = to.AddSubkey(sub->Name());
    if (!sub->LinkTarget().empty()) dest->SetLinkTarget(sub->LinkTarget());
    MergeInto(*sub, *dest);
  }
}

// A second call stops at the first test, so the moving below is done once per store.
void MergeClassesRoot(TRegistryStore& store) {
  if (store.IsMergedRoot(HKEY_CLASSES_ROOT)) return;
  TRegKeyNode* own = store.Root(HKEY_CLASSES_ROOT);
  // Created when missing, so that there is a key to move the content into and to merge.
  TRegKeyNode* machine = store.CreateFullName(kMachineClasses);
  if (!own->Subkeys().empty() || !own->Values().empty()) {
    // Windows keeps what was written to HKEY_CLASSES_ROOT in the machine's classes.
    TRegKeyNode moved("");
    if (machine->Subkeys().empty() && machine->Values().empty()) {
      moved.TakeContent(*own);
      machine->TakeContent(moved);
    } else {
      // Both sides hold something, so they are merged key by key; own then takes the content of
      // moved, which is still empty.
      MergeInto(*own, *machine);
      own->TakeContent(moved);
    }
  }
  store.MergeRoot(HKEY_CLASSES_ROOT, kUserClasses, kMachineClasses);
}

}  // namespace

// The order matters: IDConfigDB and Hardware Profiles are looked up through the CurrentControlSet
// link, and HKEY_CURRENT_CONFIG needs the Current link made just before it.
void ApplyBootLinks(TRegistryStore& store) {
  if (const auto n = StoredDword(store, std::string(kSystem) + "\\Select", "Current"))
    LinkIfFree(store, kSystem, "CurrentControlSet", std::string(kSystem) + "\\" + Numbered("ControlSet", 3, *n));
  if (const auto n = StoredDword(store, std::string(kCurrentControlSet) + "\\Control\\IDConfigDB", "CurrentConfig"))
    LinkIfFree(store, kHardwareProfiles, "Current", std::string(kHardwareProfiles) + "\\" + Numbered("", 4, *n));

  const std::string config = std::string(kHardwareProfiles) + "\\Current";
  TRegKeyNode* cc = store.Root(HKEY_CURRENT_CONFIG);
  // A root has no parent for LinkIfFree to search, so its rule is repeated here: a link may be
  // replaced and an empty root linked, but real content stays.
  const bool ccFree = !cc->LinkTarget().empty() || (cc->Subkeys().empty() && cc->Values().empty());
  if (ccFree && store.FindFullName(config)) store.MakeLink("HKEY_CURRENT_CONFIG", config);

  MergeClassesRoot(store);
}

}  // namespace platform
