// The in-memory registry: a tree of keys with case-insensitive names that keep their spelling, subkeys kept in
// ascending order of their upper-cased names, values in creation order with typed data, key links, and the
// table of open key handles. String-type data is stored as UTF-16LE, as Windows keeps it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/registry/RegistryTypes.h"

namespace platform {

struct TRegValue {
  std::string Name;
  uint32_t Type = REG_NONE;
  std::vector<uint8_t> Data;
};

class TRegKeyNode {
 public:
  explicit TRegKeyNode(std::string name, TRegKeyNode* parent = nullptr);

  const std::string& Name() const { return FName; }
  const std::string& UpperName() const { return FUpperName; }
  TRegKeyNode* Parent() const { return FParent; }
  bool Deleted() const { return FDeleted; }

  // A link key resolves to the key of this full name ("HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001").
  const std::string& LinkTarget() const { return FLinkTarget; }
  void SetLinkTarget(std::string target) { FLinkTarget = std::move(target); }

  const std::vector<std::shared_ptr<TRegKeyNode>>& Subkeys() const { return FSubkeys; }
  TRegKeyNode* FindSubkey(std::string_view name) const;
  std::shared_ptr<TRegKeyNode> SubkeyPtr(std::string_view name) const;
  // The existing subkey of that name, or a new one.
  TRegKeyNode* AddSubkey(std::string_view name, bool* created = nullptr);
  // Removes the subkey and marks it and everything below it deleted (open handles then fail).
  bool RemoveSubkey(std::string_view name);

  const std::vector<TRegValue>& Values() const { return FValues; }
  const TRegValue* FindValue(std::string_view name) const;
  // Overwriting keeps the value's place in the enumeration order.
  void SetValue(std::string_view name, uint32_t type, std::vector<uint8_t> data);
  bool DeleteValue(std::string_view name);

  // The path from the root, without the root's name and without a leading backslash.
  std::string Path() const;

 private:
  void MarkDeleted();
  size_t LowerBound(const std::string& upper) const;

  std::string FName;
  std::string FUpperName;
  TRegKeyNode* FParent;
  bool FDeleted = false;
  std::string FLinkTarget;
  std::vector<std::shared_ptr<TRegKeyNode>> FSubkeys;
  std::vector<TRegValue> FValues;
  std::unordered_map<std::string, size_t> FValueIndex;
};

// The full names of the predefined roots and the short forms registration files use.
std::string RootKeyName(HKEY root);
// Full names and HKLM, HKCU, HKCR, HKU, HKCC, without regard to case; 0 when unknown.
HKEY RootKeyFromName(std::string_view name);

class TRegistryStore {
 public:
  TRegistryStore();
  TRegistryStore(const TRegistryStore&) = delete;
  TRegistryStore& operator=(const TRegistryStore&) = delete;

  // The root node of a predefined handle; null for any other value.
  TRegKeyNode* Root(HKEY root) const;
  bool IsRoot(HKEY key) const { return Root(key) != nullptr; }

  // Walks path (components split at backslashes; one trailing backslash tolerated) below base,
  // following links. Null when a component is missing or empty.
  TRegKeyNode* Find(TRegKeyNode* base, std::string_view path) const;
  TRegKeyNode* Create(TRegKeyNode* base, std::string_view path, bool* created = nullptr);
  // The key of a full name "ROOT\path" (short root names accepted); null when missing.
  TRegKeyNode* FindFullName(std::string_view fullName) const;
  TRegKeyNode* CreateFullName(std::string_view fullName);
  // Removes the key of a full name and everything below it; false when missing or a root.
  bool DeleteFullName(std::string_view fullName);

  // Makes (or turns) the key at fullName into a link to target's full name.
  void MakeLink(std::string_view fullName, std::string_view targetFullName);

  // Open handles. A root handle resolves to its root and is never closed.
  HKEY OpenHandle(TRegKeyNode* node, uint32_t access);
  TRegKeyNode* Resolve(HKEY key) const;
  uint32_t HandleAccess(HKEY key) const;
  bool CloseHandle(HKEY key);
  size_t OpenHandleCount() const { return FHandles.size(); }

  // Removes every key and value of every root.
  void Clear();

 private:
  struct THandle {
    std::shared_ptr<TRegKeyNode> Node;
    uint32_t Access;
  };
  std::shared_ptr<TRegKeyNode> Share(TRegKeyNode* node) const;
  TRegKeyNode* FollowLinks(TRegKeyNode* node) const;

  std::vector<std::pair<HKEY, std::shared_ptr<TRegKeyNode>>> FRoots;
  std::unordered_map<HKEY, THandle> FHandles;
  HKEY FNextHandle = 0x100;
};

}  // namespace platform
