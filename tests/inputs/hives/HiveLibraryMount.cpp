// Mounting a hive the straightforward way, each name, list and value through its own libhivex call, as the
// yardstick the mount is compared with.
#include "HiveLibraryMount.h"

#include <hivex.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "HivexOwnership.h"
#include "inputs/hives/HiveFile.h"
#include "platform/Exception.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace hivetest {
using namespace platform;

namespace {

// The type number as stored. Hives carry numbers beyond hive_type's enumerators, which C++ may not load as
// that enumeration, so the bytes are copied out.
uint32_t RawType(const hive_type& t) {
  static_assert(sizeof(hive_type) == sizeof(uint32_t));
  uint32_t raw;
  std::memcpy(&raw, &t, sizeof raw);
  return raw;
}

std::string SystemErrorText(int code) { return std::strerror(code ? code : EINVAL); }

// A name libhivex gave, whole: its buffer holds the name with every NUL inside, which the C string would end
// at the first, and the length call counts it all.
std::string WholeName(const char* name, size_t length) { return std::string(name, length); }

class THiveReader {
 public:
  // mountDepth: the levels above the hive's root once mounted, which count towards Windows' limit.
  THiveReader(hive_h* h, const std::string& file, size_t mountDepth) : FHive(h), FFile(file), FMountDepth(mountDepth) {}

  // Windows refuses keys nested deeper than kMaxKeyDepth; a hive that claims more is damaged or hostile.
  void Load(hive_node_h node, TRegKeyNode& into, size_t depth) {
    if (FMountDepth + depth > kMaxKeyDepth)
      Fail(into, "keys nested deeper than " + std::to_string(kMaxKeyDepth) + " levels below the root key" +
                     (FMountDepth ? " once mounted " + std::to_string(FMountDepth) + " levels down" : ""));
    if (!MarkSeen(node)) Fail(into, "a key that is its own ancestor or shared by two parents");
    ++FInfo.Keys;
    LoadValues(node, into);
    errno = 0;
    TOwned<hive_node_h> children(hivex_node_children(FHive, node));
    if (!children) Fail(into, "unreadable subkey list", errno);
    for (const hive_node_h* c = children.get(); *c; ++c) {
      errno = 0;
      TOwned<char> raw(hivex_node_name(FHive, *c));
      if (!raw) Fail(into, "unreadable subkey name", errno);
      const std::string name = WholeName(raw.get(), hivex_node_name_len(FHive, *c));
      if (name.empty() || name.find('\\') != std::string::npos)
        Fail(into, "subkey name '" + name + "' is empty or holds a backslash");
      if (!KeyNameFits(name))
        Fail(into, "a subkey name longer than " + std::to_string(kMaxKeyNameLength) + " characters");
      bool created = false;
      TRegKeyNode* sub = into.AddSubkey(name, &created);
      if (!created)
        Fail(into, "two subkeys named '" + sub->Name() + "'" + (sub->Name() == name ? "" : " and '" + name + "'"));
      Load(*c, *sub, depth + 1);
    }
  }

  const THiveInfo& Info() const { return FInfo; }

 private:
  void LoadValues(hive_node_h node, TRegKeyNode& into) {
    errno = 0;
    TOwned<hive_value_h> values(hivex_node_values(FHive, node));
    if (!values) Fail(into, "unreadable value list", errno);
    for (const hive_value_h* v = values.get(); *v; ++v) {
      errno = 0;
      TOwned<char> raw(hivex_value_key(FHive, *v));
      if (!raw) Fail(into, "unreadable value name", errno);
      const std::string name = WholeName(raw.get(), hivex_value_key_len(FHive, *v));
      if (!ValueNameFits(name))
        Fail(into, "a value name longer than " + std::to_string(kMaxValueNameLength) + " characters");
      hive_type type{};
      size_t len = 0;
      errno = 0;
      TOwned<char> data(hivex_value_value(FHive, *v, &type, &len));
      if (!data && len) Fail(into, "unreadable data of value '" + name + "'", errno);
      if (const TRegValue* first = into.FindValue(name))
        Fail(into, "two values named '" + first->Name + "'" + (first->Name == name ? "" : " and '" + name + "'"));
      const auto* bytes = reinterpret_cast<const uint8_t*>(data.get());
      into.SetValue(name, RawType(type), std::vector<uint8_t>(bytes, bytes + (bytes ? len : 0)));
      ++FInfo.Values;
    }
  }

  // Node handles are offsets inside the hive file, so one bit per offset marks them: cheaper than a hash set
  // on hives of tens of thousands of keys.
  bool MarkSeen(hive_node_h node) {
    if (node >= FSeen.size()) FSeen.resize(std::max<size_t>(node + 1, FSeen.size() * 2));
    if (FSeen[node]) return false;
    FSeen[node] = true;
    return true;
  }

  [[noreturn]] void Fail(const TRegKeyNode& key, const std::string& what, int code = -1) const {
    std::string msg = "damaged registry hive: " + what + " at key '" + key.Path() + "'";
    if (code >= 0) msg += " (" + SystemErrorText(code) + ")";
    throw EInputError(FFile, 0, msg);
  }

  hive_h* FHive;
  const std::string& FFile;
  size_t FMountDepth;
  std::vector<bool> FSeen;
  THiveInfo FInfo;
};

}  // namespace

THiveInfo LibraryMountHive(TRegistryStore& store, std::string_view mountPath, const std::string& file) {
  const std::string fullName = HiveMountFullName(store, mountPath);
  errno = 0;
  std::unique_ptr<hive_h, THiveCloser> hive(hivex_open(file.c_str(), 0));
  if (!hive) RefuseHiveFile(file, errno);
  // Built off to the side, so a damaged hive leaves nothing half-mounted.
  TRegKeyNode subtree("");
  const size_t mountDepth = static_cast<size_t>(std::count(fullName.begin(), fullName.end(), '\\'));
  THiveReader reader(hive.get(), file, mountDepth);
  errno = 0;
  const hive_node_h root = hivex_root(hive.get());
  if (!root) throw EInputError(file, 0, "damaged registry hive: no root key (" + SystemErrorText(errno) + ")");
  reader.Load(root, subtree, 0);
  THiveInfo info = reader.Info();
  info.LastModified = hivex_last_modified(hive.get());
  info.FullName = fullName;
  info.File = file;
  GraftHive(store, mountPath, fullName, subtree);
  return info;
}

}  // namespace hivetest
