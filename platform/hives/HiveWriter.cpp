// Bringing a hive in line with a key tree: values set where they differ, missing keys added, keys that are
// gone deleted; then commit, read back, compare, replace.
#include "platform/hives/HiveWriter.h"

#include <hivex.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Exception.h"
#include "platform/hives/HiveFile.h"
#include "platform/hives/HivexOwnership.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/KeyTrees.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

// Edits a hive through libhivex until its keys and values match a wanted tree, then proves the
// result before the original is touched. WriteHive opens the hive and lets THiveSync walk both
// trees together from the root, changing only keys that differ. The outcome is committed to a
// scratch file, mounted into a separate store and compared with the wanted tree; only a match is
// copied over the original. Failures surface as EInputError, and errno is cleared ahead of most
// library calls so that the reason given is not left over from earlier work; when none was set,
// EINVAL stands in.
std::string LibraryError() { return std::string(" (libhivex: ") + std::strerror(errno ? errno : EINVAL) + ")"; }

struct THiveValue {
  std::string Name;
  uint32_t Type;
  std::vector<uint8_t> Data;
};

// Keeps a reference to the file name, so it must not outlive the string passed in.
class THiveSync {
 public:
  THiveSync(hive_h* h, const std::string& file) : FHive(h), FFile(file) {}

  void Sync(hive_node_h node, const TRegKeyNode& want) {
    SyncValues(node, want);
    errno = 0;
    TOwned<hive_node_h> children(hivex_node_children(FHive, node));
    if (!children) Fail(want, "cannot list the subkeys");
    // Handles and names are gathered before anything is deleted or added, so the loops below do
    // not depend on a list the edits may change. The library's list ends with a zero handle.
    std::vector<std::pair<hive_node_h, std::string>> have;
    for (const hive_node_h* c = children.get(); *c; ++c) {
      TOwned<char> name(hivex_node_name(FHive, *c));
      if (!name) Fail(want, "cannot read a subkey name");
      have.emplace_back(*c, name.get());
    }
    for (const auto& [child, name] : have) {
      const TRegKeyNode* w = want.FindSubkey(name);
      if (!w) {
        errno = 0;
        if (hivex_node_delete_child(FHive, child) != 0) Fail(want, "cannot delete subkey '" + name + "'");
      } else {
        Sync(child, *w);
      }
    }
    for (const auto& sub : want.Subkeys()) {
      bool present = false;
      // Compared in upper case: a subkey whose name differs only in case counts as present and is
      // not added twice.
      for (const auto& h : have) present = present || sub->UpperName() == UpperCase(h.second);
      if (present) continue;
      errno = 0;
      const hive_node_h child = hivex_node_add_child(FHive, node, sub->Name().c_str());
      if (!child) Fail(want, "cannot add subkey '" + sub->Name() + "'");
      // The new key starts empty, so the same walk fills in its values and everything below it.
      Sync(child, *sub);
    }
  }

 private:
  std::vector<THiveValue> Values(hive_node_h node, const TRegKeyNode& key) {
    errno = 0;
    TOwned<hive_value_h> values(hivex_node_values(FHive, node));
    if (!values) Fail(key, "cannot list the values");
    std::vector<THiveValue> out;
    for (const hive_value_h* v = values.get(); *v; ++v) {
      TOwned<char> name(hivex_value_key(FHive, *v));
      if (!name) Fail(key, "cannot read a value name");
      hive_type type{};
      size_t len = 0;
      TOwned<char> data(hivex_value_value(FHive, *v, &type, &len));
      // No data with a length of zero is an empty value, not a failure.
      if (!data && len) Fail(key, std::string("cannot read value '") + name.get() + "'");
      uint32_t raw;
      // Copied as bytes because a hive may hold type numbers outside the enumeration.
      std::memcpy(&raw, &type, sizeof raw);
      const auto* bytes = reinterpret_cast<const uint8_t*>(data.get());
      out.push_back({name.get(), raw, std::vector<uint8_t>(bytes, bytes + (bytes ? len : 0))});
    }
    return out;
  }

  // The library replaces a key's values as a whole, so one difference rewrites them all, and an
  // empty set removes them. Order counts too: the same values in another order are written again.
  void SyncValues(hive_node_h node, const TRegKeyNode& want) {
    const std::vector<THiveValue> have = Values(node, want);
    const auto& wv = want.Values();
    bool same = have.size() == wv.size();
    for (size_t i = 0; same && i < wv.size(); ++i)
      same = have[i].Name == wv[i].Name && have[i].Type == wv[i].Type && have[i].Data == wv[i].Data;
    if (same) return;
    std::vector<hive_set_value> set;
    for (const auto& v : wv) {
      // The library's struct takes pointers without const; they point into want, which stays alive
      // through the call.
      hive_set_value sv{const_cast<char*>(v.Name.c_str()), hive_t_REG_NONE, v.Data.size(),
                        reinterpret_cast<char*>(const_cast<uint8_t*>(v.Data.data()))};
      // Type numbers beyond the enumeration's are copied in as bytes, never formed as a hive_type value.
      std::memcpy(&sv.t, &v.Type, sizeof sv.t);
      set.push_back(sv);
    }
    errno = 0;
    if (hivex_node_set_values(FHive, node, set.size(), set.data(), 0) != 0) Fail(want, "cannot set the values");
  }

  [[noreturn]] void Fail(const TRegKeyNode& key, const std::string& what) const {
    throw EInputError(FFile, 0,
                      "cannot write the registry hive: " + what + " of key '" + key.Path() + "'" + LibraryError());
  }

  hive_h* FHive;
  const std::string& FFile;
};

// Removes the scratch file whatever happens.
struct TScratchFile {
  std::string Path;
  // The result is ignored, since after a failed commit there may be no file to remove.
  ~TScratchFile() { ::unlink(Path.c_str()); }
};

}  // namespace

void WriteHive(const std::string& file, const TRegKeyNode& content) {
  // Checked before the hive is opened, so such content fails without any work done.
  if (HoldsLink(content)) throw EInputError(file, 0, "cannot write a link key into a registry hive");
  errno = 0;
  std::unique_ptr<hive_h, THiveCloser> hive(hivex_open(file.c_str(), HIVEX_OPEN_WRITE));
  if (!hive) throw EInputError(file, 0, "cannot open the registry hive for writing" + LibraryError());
  errno = 0;
  const hive_node_h root = hivex_root(hive.get());
  if (!root) throw EInputError(file, 0, "damaged registry hive: no root key" + LibraryError());
  THiveSync(hive.get(), file).Sync(root, content);

  // Set up before the commit, so that a partly written file is removed too. The process id keeps
  // the scratch names of processes running at once apart.
  const TScratchFile committed{file + ".regsweep-" + std::to_string(::getpid())};
  errno = 0;
  if (hivex_commit(hive.get(), committed.Path.c_str(), 0) != 0)
    throw EInputError(file, 0, "cannot write the new registry hive " + committed.Path + LibraryError());
  hive.reset();

  // What libhivex wrote must read back as exactly the content asked for.
  TRegistryStore check;
  MountHive(check, "HKLM\\CHECK", committed.Path);
  std::string where;
  if (!SameKeyTree(*check.FindFullName("HKLM\\CHECK"), content, &where))
    throw EInputError(file, 0, "the new registry hive does not read back as written: " + where + " differs");
  // Reached only after the comparison has passed; each earlier failure throws before this write.
  WriteHostFile(file, ReadHostFile(committed.Path));
}

}  // namespace platform
