// Walking a hive's cells into a detached key tree, then grafting it into the store.
#include "inputs/hives/HiveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "inputs/hives/HiveCells.h"
#include "platform/Exception.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

// The system error behind a refusal, as the message shows it in parentheses.
std::string SystemErrorText(int code) { return std::strerror(code ? code : EINVAL); }

// The names of two entries that the registry takes for one: 'X', or 'X' and 'x' when spelled differently.
std::string BothNames(const std::string& first, const std::string& second) {
  return "'" + first + "'" + (first == second ? "" : " and '" + second + "'");
}

class THiveReader {
 public:
  // mountDepth: the levels above the hive's root once mounted, which count towards Windows' limit.
  THiveReader(const THiveCells& cells, const std::string& file, size_t mountDepth)
      : FCells(cells), FFile(file), FMountDepth(mountDepth), FSeen(cells.Size() + 1) {}

  // Windows refuses keys nested deeper than kMaxKeyDepth; a hive that claims more is damaged or hostile.
  void Load(size_t node, TRegKeyNode& into, size_t depth) {
    if (FMountDepth + depth > kMaxKeyDepth)
      Fail(into, "keys nested deeper than " + std::to_string(kMaxKeyDepth) + " levels below the root key" +
                     (FMountDepth ? " once mounted " + std::to_string(FMountDepth) + " levels down" : ""));
    if (!MarkSeen(node)) Fail(into, "a key that is its own ancestor or shared by two parents");
    ++FInfo.Keys;
    LoadValues(node, into);
    if (const int code = FCells.Children(node, FList)) Fail(into, "unreadable subkey list", code);
    // The subkeys wait on one stack for every level: this key's are the ones above `first`.
    const size_t first = FPending.size();
    FPending.insert(FPending.end(), FList.begin(), FList.end());
    const size_t last = FPending.size();
    for (size_t i = first; i < last; ++i) {
      const size_t c = FPending[i];
      if (const int code = FCells.NodeName(c, FName)) Fail(into, "unreadable subkey name", code);
      if (FName.empty() || FName.find('\\') != std::string::npos)
        Fail(into, "subkey name '" + FName + "' is empty or holds a backslash");
      if (!KeyNameFits(FName))
        Fail(into, "a subkey name longer than " + std::to_string(kMaxKeyNameLength) + " characters");
      // Windows never writes two subkeys whose names it takes for one; the store would merge their content.
      bool created = false;
      TRegKeyNode* sub = into.AddSubkey(FName, &created);
      if (!created) Fail(into, "two subkeys named " + BothNames(sub->Name(), FName));
      Load(c, *sub, depth + 1);
    }
    FPending.resize(first);
  }

  const THiveInfo& Info() const { return FInfo; }

 private:
  void LoadValues(size_t node, TRegKeyNode& into) {
    if (const int code = FCells.Values(node, FList)) Fail(into, "unreadable value list", code);
    std::string& name = FName;
    for (const size_t v : FList) {
      if (const int code = FCells.ValueName(v, name)) Fail(into, "unreadable value name", code);
      if (!ValueNameFits(name))
        Fail(into, "a value name longer than " + std::to_string(kMaxValueNameLength) + " characters");
      uint32_t type = 0;
      size_t length = 0;
      std::vector<uint8_t> data;
      // Data of no length that cannot be found is no data, as libhivex has it.
      if (const int code = FCells.ValueData(v, type, length, data); code && length)
        Fail(into, "unreadable data of value '" + name + "'", code);
      // Two values of one name would keep only the second's data: refused as two subkeys of one name are.
      const size_t before = into.Values().size();
      into.SetValue(name, type, std::move(data));
      if (into.Values().size() == before) Fail(into, "two values named " + BothNames(into.FindValue(name)->Name, name));
      ++FInfo.Values;
    }
  }

  // Node handles are offsets inside the hive file, so one bit per offset marks them: cheaper than a hash set
  // on hives of tens of thousands of keys.
  bool MarkSeen(size_t node) {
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

  const THiveCells& FCells;
  const std::string& FFile;
  size_t FMountDepth;
  std::vector<bool> FSeen;
  THiveInfo FInfo;
  // Buffers kept from key to key: a list just read, the subkeys still to load, a name.
  std::vector<size_t> FList, FPending;
  std::string FName;
};

}  // namespace

std::string HiveMountFullName(const TRegistryStore& store, std::string_view mountPath) {
  const std::string source(mountPath);
  const size_t slash = mountPath.find('\\');
  const std::string_view rootName = mountPath.substr(0, slash);
  const HKEY root = RootKeyFromName(rootName);
  if (!root || root == HKEY_DYN_DATA)
    throw EInputError(source, 0,
                      "a hive mounts below HKLM, HKCU, HKU, HKCR or HKCC, not '" + std::string(rootName) + "'");
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : mountPath.substr(slash + 1);
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (slash != std::string_view::npos && rest.empty()) throw EInputError(source, 0, "empty key name in the mount path");
  if (rest.find("\\\\") != std::string_view::npos || (!rest.empty() && rest.front() == '\\'))
    throw EInputError(source, 0, "empty key name in the mount path");
  if (rest.empty() && store.IsMergedRoot(root))
    throw EInputError(source, 0,
                      RootKeyName(root) + " is a merged view; mount the classes hive below one of its sides");
  return rest.empty() ? RootKeyName(root) : RootKeyName(root) + "\\" + std::string(rest);
}

void RefuseHiveFile(const std::string& file, int code) {
  const bool unreadable = code == ENOENT || code == EACCES || code == EISDIR || code == ENOTDIR;
  throw EInputError(file, 0,
                    std::string(unreadable ? "cannot open the registry hive" : "not a registry hive, or damaged") +
                        " (" + SystemErrorText(code) + ")");
}

void GraftHive(TRegistryStore& store, std::string_view mountPath, const std::string& fullName, TRegKeyNode& subtree) {
  // Links on the way can put the mount point deeper than its path says; the store keeps the limits then.
  if (!store.Graft(fullName, subtree))
    throw EInputError(std::string(mountPath), 0,
                      "cannot mount a hive here: a key name longer than " + std::to_string(kMaxKeyNameLength) +
                          " characters, or keys deeper than " + std::to_string(kMaxKeyDepth) + " levels");
}

namespace {
THiveInfo MountCells(TRegistryStore& store, std::string_view mountPath, const std::string& file,
                     const std::string& fullName, const THiveCells& cells) {
  // Built off to the side, so a damaged hive leaves nothing half-mounted.
  TRegKeyNode subtree("");
  const size_t mountDepth = static_cast<size_t>(std::count(fullName.begin(), fullName.end(), '\\'));
  THiveReader reader(cells, file, mountDepth);
  reader.Load(cells.Root(), subtree, 0);
  THiveInfo info = reader.Info();
  info.LastModified = cells.LastModified();
  info.FullName = fullName;
  info.File = file;
  info.Read = cells.Read();
  GraftHive(store, mountPath, fullName, subtree);
  return info;
}
}  // namespace

THiveInfo MountHive(TRegistryStore& store, std::string_view mountPath, const std::string& file) {
  const std::string fullName = HiveMountFullName(store, mountPath);
  THiveCells cells;
  if (const int code = cells.Load(file)) RefuseHiveFile(file, code);
  return MountCells(store, mountPath, file, fullName, cells);
}

THiveInfo MountHiveBytes(TRegistryStore& store, std::string_view mountPath, const std::string& source,
                         std::string_view bytes) {
  const std::string fullName = HiveMountFullName(store, mountPath);
  THiveCells cells;
  if (const int code = cells.LoadBytes(bytes)) RefuseHiveFile(source, code);
  return MountCells(store, mountPath, source, fullName, cells);
}

THiveInfo MountHiveOption(TRegistryStore& store, std::string_view option) {
  const size_t eq = option.find('=');
  if (eq == std::string_view::npos || eq == 0 || eq + 1 == option.size())
    throw EInputError(std::string(option), 0, "expected MOUNT=FILE, for example HKLM\\SYSTEM=SYSTEM");
  return MountHive(store, Trim(option.substr(0, eq)), std::string(option.substr(eq + 1)));
}

}  // namespace platform
