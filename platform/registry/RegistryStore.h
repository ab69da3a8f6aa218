// The in-memory registry: a tree of keys with case-insensitive names that keep their spelling, subkeys kept in
// ascending order of their upper-cased names, values in creation order with typed data, key links, and the
// table of open key handles. String-type data is stored as UTF-16LE, as Windows keeps it. A root can be a
// link (HKEY_CURRENT_CONFIG) or the merged view of two keys (HKEY_CLASSES_ROOT over the user's and the
// machine's classes), as Windows sets them up at boot.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/registry/RegValueData.h"
#include "platform/registry/RegistryTypes.h"

namespace platform {

struct TRegValue {
  std::string Name;
  uint32_t Type = REG_NONE;
  TRegValueData Data;
};

class TRegKeyNode;

// Shared ownership of a key node, counted in the node itself: the tree owns its keys, and an open handle
// keeps its key (even a deleted one) alive.
class TRegKeyPtr {
 public:
  TRegKeyPtr() = default;
  TRegKeyPtr(std::nullptr_t) {}
  // A node made with new, not yet owned.
  static TRegKeyPtr Adopt(TRegKeyNode* node) { return TRegKeyPtr(node); }
  TRegKeyPtr(const TRegKeyPtr& other) : TRegKeyPtr(other.FNode) {}
  TRegKeyPtr(TRegKeyPtr&& other) noexcept : FNode(other.FNode) { other.FNode = nullptr; }
  TRegKeyPtr& operator=(TRegKeyPtr other) noexcept {
    std::swap(FNode, other.FNode);
    return *this;
  }
  ~TRegKeyPtr();

  TRegKeyNode* get() const { return FNode; }
  TRegKeyNode* operator->() const { return FNode; }
  TRegKeyNode& operator*() const { return *FNode; }
  explicit operator bool() const { return FNode != nullptr; }
  friend bool operator==(const TRegKeyPtr& a, const TRegKeyPtr& b) { return a.FNode == b.FNode; }
  friend bool operator==(const TRegKeyPtr& a, std::nullptr_t) { return a.FNode == nullptr; }

 private:
  friend class TRegistryStore;
  explicit TRegKeyPtr(TRegKeyNode* node);
  TRegKeyNode* FNode = nullptr;
};

class TRegKeyNode {
 public:
  explicit TRegKeyNode(std::string name, TRegKeyNode* parent = nullptr);
  ~TRegKeyNode();
  TRegKeyNode(const TRegKeyNode&) = delete;
  TRegKeyNode& operator=(const TRegKeyNode&) = delete;

  const std::string& Name() const { return FName; }
  // Derived from the name when asked: subkeys are ordered and found without keeping it.
  std::string UpperName() const;
  TRegKeyNode* Parent() const { return FParent; }
  bool Deleted() const { return FDeleted; }

  // A link key resolves to the key of this full name ("HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001").
  const std::string& LinkTarget() const;
  void SetLinkTarget(std::string target);

  // In ascending order of the upper-cased names; a key with many subkeys sorts what was added since the last
  // look here.
  const std::vector<TRegKeyPtr>& Subkeys() const;
  TRegKeyNode* FindSubkey(std::string_view name) const;
  TRegKeyPtr SubkeyPtr(std::string_view name) const;
  // The existing subkey of that name, or a new one.
  TRegKeyNode* AddSubkey(std::string_view name, bool* created = nullptr);
  // Removes the subkey and marks it and everything below it deleted (open handles then fail).
  bool RemoveSubkey(std::string_view name);
  // Takes the subkeys and values of a detached node in place of this key's own (which are marked deleted);
  // the key stops being a link. other is left empty.
  void TakeContent(TRegKeyNode& other);

  const std::vector<TRegValue>& Values() const { return FValues; }
  const TRegValue* FindValue(std::string_view name) const;
  // Overwriting keeps the value's place in the enumeration order.
  void SetValue(std::string_view name, uint32_t type, TRegValueData data);
  bool DeleteValue(std::string_view name);

  // The path from the root, without the root's name and without a leading backslash.
  std::string Path() const;
  // Levels below the root (or the top of a detached tree): 0 for a root, 1 for its subkeys.
  size_t Depth() const;

  // Changes whenever a subkey or value is added or removed, so views built over the lists can tell.
  uint64_t Generation() const;

 private:
  friend class TRegKeyPtr;
  // What few keys need: a link target, the indexes of long lists, and the change count once someone
  // watches it (a count nobody has read need not be kept).
  struct TExtra;
  TExtra& Extra() const;
  void Changed();
  void Release();

  void MarkDeleted();
  size_t LowerBound(std::string_view name) const;
  // Keys with many subkeys (a class list, a service list) find them through a hash index and take new ones
  // at the end, so that loading n subkeys in any order costs n log n, not n squared.
  static constexpr size_t kIndexedSubkeys = 64;
  void SortSubkeys() const;
  void ReindexSubkeys();
  TRegKeyNode* IndexedSubkey(std::string_view name) const;
  void UnindexSubkey(const TRegKeyNode* node);
  // Most keys hold a few values, searched faster (and kept smaller) without a hash index.
  static constexpr size_t kLinearValues = 16;
  size_t ValueIndex(std::string_view name) const;
  void ReindexValues();

  std::string FName;
  TRegKeyNode* FParent;
  mutable std::vector<TRegKeyPtr> FSubkeys;
  std::vector<TRegValue> FValues;
  mutable std::unique_ptr<TExtra> FExtra;
  std::atomic<uint32_t> FRefs{0};
  bool FDeleted = false;
  mutable bool FSubkeysSorted = true;
};

// Names Windows accepts: at most kMaxKeyNameLength or kMaxValueNameLength characters, counted in UTF-16
// units as Windows counts them.
bool KeyNameFits(std::string_view name);
bool ValueNameFits(std::string_view name);

// The full names of the predefined roots and the short forms registration files use.
std::string RootKeyName(HKEY root);
// Full names and HKLM, HKCU, HKCR, HKU, HKCC, without regard to case; 0 when unknown.
HKEY RootKeyFromName(std::string_view name);

// A key as the registry calls see it: one node, or, inside a merged root, the user's node (First) over the
// machine's (Second) when both have the key. First is where writes go; it is null only for a missing key.
struct TRegKeyRef {
  TRegKeyNode* First = nullptr;
  TRegKeyNode* Second = nullptr;
  bool Merged() const { return Second != nullptr; }
  explicit operator bool() const { return First != nullptr; }
};

// The union of a merged key's subkeys (ascending upper-cased names, the user's spelling for a name in both)
// and values (the user's in their order, then the machine's the user lacks), kept while neither list changes.
struct TMergedListing {
  TRegKeyPtr First, Second;
  uint64_t FirstGeneration = 0, SecondGeneration = 0;
  std::vector<const TRegKeyNode*> Subkeys;
  std::vector<const TRegValue*> Values;
};

class TRegistryStore {
 public:
  TRegistryStore();
  TRegistryStore(const TRegistryStore&) = delete;
  TRegistryStore& operator=(const TRegistryStore&) = delete;
  // Moving keeps every node where it is, so a store built off to the side can replace another whole.
  TRegistryStore(TRegistryStore&&) = default;
  TRegistryStore& operator=(TRegistryStore&&) = default;

  // The root node of a predefined handle; null for any other value.
  TRegKeyNode* Root(HKEY root) const;
  bool IsRoot(HKEY key) const { return Root(key) != nullptr; }

  // Walks path (components split at backslashes; one trailing backslash tolerated) below base,
  // following links. Null when a component is missing or empty.
  TRegKeyNode* Find(TRegKeyNode* base, std::string_view path) const;
  // Creating refuses (null, nothing made) a new key whose name does not fit or that would lie deeper than
  // kMaxKeyDepth below its root, so no walk over the tree can be driven arbitrarily deep. An empty component
  // gives null after the keys before it were made.
  TRegKeyNode* Create(TRegKeyNode* base, std::string_view path, bool* created = nullptr);
  // The key of a full name "ROOT\path" (short root names accepted); null when missing.
  TRegKeyNode* FindFullName(std::string_view fullName) const;
  TRegKeyNode* CreateFullName(std::string_view fullName);
  // Removes the key of a full name and everything below it; false when missing or a root.
  bool DeleteFullName(std::string_view fullName);

  // Makes (or turns) the key at fullName into a link to target's full name; a root's name makes the root
  // itself a link. Nothing happens past the limits Create keeps.
  void MakeLink(std::string_view fullName, std::string_view targetFullName);
  // Puts a detached subtree at fullName in place of what was there (creating the keys above it), keeping
  // the existing spelling of the key's name. A link at that place is replaced, not followed. False, and
  // nothing changed, when the name is not a key path, names a merged root itself, or the subtree would break
  // the limits Create keeps (a name that does not fit, keys deeper than kMaxKeyDepth).
  bool Graft(std::string_view fullName, TRegKeyNode& subtree);

  // Makes a root the merged view of two keys given by full names outside it: a name present in both is
  // over's; writes go to over's key when it has the key, else to under's. The keys need not exist yet.
  void MergeRoot(HKEY root, std::string over, std::string under);
  bool IsMergedRoot(HKEY root) const;

  // Keys as the registry calls see them: root links followed, merged roots merged.
  TRegKeyRef RootRef(HKEY root) const;
  TRegKeyRef FindRef(TRegKeyRef base, std::string_view path) const;
  // Missing keys are created below the deepest existing key's First.
  TRegKeyRef CreateRef(TRegKeyRef base, std::string_view path, bool* created = nullptr);
  // The merged lists of a key opened through a handle, rebuilt when either node changed.
  const TMergedListing& Listing(HKEY key, const TRegKeyRef& ref) const;

  // Open handles. A root handle resolves to its root and is never closed.
  HKEY OpenHandle(TRegKeyNode* node, uint32_t access);
  HKEY OpenHandle(const TRegKeyRef& ref, uint32_t access);
  // The key behind a handle (First of a merged key); ResolveRef gives both nodes.
  TRegKeyNode* Resolve(HKEY key) const;
  TRegKeyRef ResolveRef(HKEY key) const;
  uint32_t HandleAccess(HKEY key) const;
  bool CloseHandle(HKEY key);
  size_t OpenHandleCount() const { return FHandles.size(); }

  // Removes every key and value of every root.
  void Clear();

 private:
  struct THandle {
    TRegKeyPtr Node;
    uint32_t Access;
    TRegKeyPtr Second;
  };
  struct TMerge {
    HKEY Root;
    std::string Over, Under;
  };
  TRegKeyPtr Share(TRegKeyNode* node) const;
  TRegKeyNode* FollowLinks(TRegKeyNode* node) const;
  TRegKeyNode* Follow(TRegKeyNode* node, int& depth) const;
  // The deepest existing key along path (links followed) and the components below it still to be made;
  // false when a component is empty (missing then ends before it).
  bool PlanCreate(TRegKeyRef base, std::string_view path, TRegKeyRef& deepest,
                  std::vector<std::string_view>& missing) const;
  // Whether the keys still to be made below deepest, and below more levels under the last of them, keep
  // Windows' limits.
  bool WithinLimits(const TRegKeyRef& deepest, const std::vector<std::string_view>& missing, size_t below) const;
  // A full name's key through plain roots only (no merging), for the two sides of a merged root.
  TRegKeyNode* FindPlain(std::string_view fullName) const;

  // The entry of a handle, the one asked last remembered: the calls on one key come in runs.
  const THandle* FindHandle(HKEY key) const;
  // Forgotten on a move, since it points into the table the store had.
  struct TLastHandle {
    HKEY Key = 0;
    const THandle* Entry = nullptr;
    TLastHandle() = default;
    TLastHandle(TLastHandle&&) noexcept {}
    TLastHandle& operator=(TLastHandle&&) noexcept {
      Key = 0;
      Entry = nullptr;
      return *this;
    }
  };

  std::vector<std::pair<HKEY, TRegKeyPtr>> FRoots;
  std::unordered_map<HKEY, THandle> FHandles;
  mutable TLastHandle FLastHandle;
  std::vector<TMerge> FMerges;
  mutable std::unordered_map<HKEY, TMergedListing> FListings;
  HKEY FNextHandle = 0x100;
};

}  // namespace platform
