// The in-memory registry tree and its handle table.
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <optional>

#include "platform/containers/FlatIndex.h"
#include "platform/containers/Hash.h"
#include "platform/text/Text.h"

namespace platform {

namespace {
struct TRootName {
  HKEY Key;
  const char* Name;
  const char* Short;
};
constexpr TRootName kRootNames[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},     {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},   {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"}, {HKEY_DYN_DATA, "HKEY_DYN_DATA", nullptr},
};
constexpr int kMaxLinkDepth = 16;

// Calls f for each backslash-separated component of path; stops with false at an empty one.
template <typename F>
bool ForEachComponent(std::string_view path, F&& f) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end == start) return false;
    if (!f(path.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// Splits "a\b\c" into "a\b" and "c".
void SplitLast(std::string_view path, std::string_view& parent, std::string_view& last) {
  const size_t slash = path.rfind('\\');
  parent = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  last = slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Levels below top (0 when it has no subkeys) when every key and value name in it fits; none otherwise.
// Walked without recursion: the tree may come from a damaged file.
std::optional<size_t> SubtreeHeight(const TRegKeyNode& top) {
  size_t height = 0;
  std::vector<std::pair<const TRegKeyNode*, size_t>> pending{{&top, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    height = std::max(height, depth);
    for (const auto& v : node->Values())
      if (!ValueNameFits(v.Name)) return std::nullopt;
    for (const auto& s : node->Subkeys()) {
      if (!KeyNameFits(s->Name())) return std::nullopt;
      pending.emplace_back(s.get(), depth + 1);
    }
  }
  return height;
}

bool Alive(const TRegKeyNode* n) { return n && !n->Deleted(); }

// Both sides of a merged key, First always set when either is.
TRegKeyRef Normalised(TRegKeyNode* first, TRegKeyNode* second) {
  if (!Alive(first)) first = nullptr;
  if (!Alive(second)) second = nullptr;
  if (!first) return TRegKeyRef{second, nullptr};
  return TRegKeyRef{first, second == first ? nullptr : second};
}

// Splits "ROOT\rest" into the root handle and the rest.
HKEY SplitFullName(std::string_view fullName, std::string_view& rest) {
  const size_t slash = fullName.find('\\');
  const HKEY root = RootKeyFromName(fullName.substr(0, slash));
  rest = slash == std::string_view::npos ? std::string_view() : fullName.substr(slash + 1);
  return root;
}
}  // namespace

namespace {
bool NameFits(std::string_view name, size_t limit) {
  // A UTF-16 unit takes at least one byte, so most names are decided without converting.
  return name.size() <= limit || ToWide(name).size() <= limit;
}
}  // namespace

bool KeyNameFits(std::string_view name) { return NameFits(name, kMaxKeyNameLength); }
bool ValueNameFits(std::string_view name) { return NameFits(name, kMaxValueNameLength); }

std::string RootKeyName(HKEY root) {
  for (const auto& r : kRootNames)
    if (r.Key == root) return r.Name;
  return {};
}

HKEY RootKeyFromName(std::string_view name) {
  for (const auto& r : kRootNames)
    if (SameText(name, r.Name) || (r.Short && SameText(name, r.Short))) return r.Key;
  return 0;
}

namespace {
// A name and its spelling in any case meet in the same slot.
uint64_t NameHash(std::string_view name) { return THash::OfFolded(name); }

// The subkeys by name: a slot is the subkey itself, null when free, at most half of the slots used.
struct TSubkeySlots {
  using TSlot = TRegKeyNode*;
  using TKey = std::string_view;
  struct TContext {};
  static constexpr bool kTagged = false;
  static constexpr size_t kMinSlots = 16;
  static constexpr size_t kMaxLoadNumerator = 1, kMaxLoadDenominator = 2;
  static bool IsFree(const TRegKeyNode* slot) { return slot == nullptr; }
  static bool Matches(const TRegKeyNode* slot, std::string_view name, uint64_t, TContext) {
    return SameText(slot->Name(), name);
  }
  static uint64_t HashOf(const TRegKeyNode* slot, TContext) { return NameHash(slot->Name()); }
};

// The values by name: a slot is a value's place in the list plus one (0 when free), the name read from the list.
struct TValueSlots {
  using TSlot = uint32_t;
  using TKey = std::string_view;
  using TContext = const std::vector<TRegValue>*;
  static constexpr bool kTagged = false;
  static constexpr size_t kMinSlots = 16;
  static constexpr size_t kMaxLoadNumerator = 1, kMaxLoadDenominator = 2;
  static bool IsFree(uint32_t slot) { return slot == 0; }
  static bool Matches(uint32_t slot, std::string_view name, uint64_t, TContext values) {
    return SameText((*values)[slot - 1].Name, name);
  }
  static uint64_t HashOf(uint32_t slot, TContext values) { return NameHash((*values)[slot - 1].Name); }
};
}  // namespace

struct TRegKeyNode::TExtra {
  std::string LinkTarget;
  TFlatIndex<TSubkeySlots> SubkeyIndex;  // only for many subkeys
  TFlatIndex<TValueSlots> ValueIndex;    // only for many values
  uint64_t Generation = 0;
  bool Watched = false;
  bool Empty() const {
    return LinkTarget.empty() && SubkeyIndex.Capacity() == 0 && ValueIndex.Capacity() == 0 && !Watched;
  }
};

namespace {
bool UpperLess(const TRegKeyPtr& a, const TRegKeyPtr& b) { return CompareText(a->Name(), b->Name()) < 0; }

const std::string kNoLink;
}  // namespace

TRegKeyPtr::TRegKeyPtr(TRegKeyNode* node) : FNode(node) {
  if (FNode) FNode->FRefs.fetch_add(1, std::memory_order_relaxed);
}

TRegKeyPtr::~TRegKeyPtr() {
  if (FNode) FNode->Release();
}

void TRegKeyNode::Release() {
  if (FRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

TRegKeyNode::TRegKeyNode(std::string name, TRegKeyNode* parent) : FName(std::move(name)), FParent(parent) {}

TRegKeyNode::~TRegKeyNode() = default;

TRegKeyNode::TExtra& TRegKeyNode::Extra() const {
  if (!FExtra) FExtra = std::make_unique<TExtra>();
  return *FExtra;
}

void TRegKeyNode::Changed() {
  if (FExtra) ++FExtra->Generation;
}

uint64_t TRegKeyNode::Generation() const {
  TExtra& e = Extra();
  e.Watched = true;
  return e.Generation;
}

std::string TRegKeyNode::UpperName() const { return UpperCase(FName); }

const std::string& TRegKeyNode::LinkTarget() const { return FExtra ? FExtra->LinkTarget : kNoLink; }

void TRegKeyNode::SetLinkTarget(std::string target) {
  if (target.empty() && !FExtra) return;
  Extra().LinkTarget = std::move(target);
  if (FExtra->Empty()) FExtra.reset();
}

const std::vector<TRegKeyPtr>& TRegKeyNode::Subkeys() const {
  if (!FSubkeysSorted) SortSubkeys();
  return FSubkeys;
}

void TRegKeyNode::SortSubkeys() const {
  // Names are unique under the upper-cased comparison, so any sort gives the one order.
  std::sort(FSubkeys.begin(), FSubkeys.end(), UpperLess);
  FSubkeysSorted = true;
}

void TRegKeyNode::ReindexSubkeys() {
  if (FSubkeys.size() <= kIndexedSubkeys) {
    if (FExtra) {
      FExtra->SubkeyIndex.Reset();
      if (FExtra->Empty()) FExtra.reset();
    }
    return;
  }
  TFlatIndex<TSubkeySlots>& index = Extra().SubkeyIndex;
  index.Reset(FSubkeys.size());
  for (const auto& s : FSubkeys) index.PutNew(NameHash(s->FName), s.get());
}

TRegKeyNode* TRegKeyNode::IndexedSubkey(std::string_view name) const {
  TRegKeyNode* const* found = FExtra->SubkeyIndex.Lookup(name, NameHash(name));
  return found ? *found : nullptr;
}

void TRegKeyNode::UnindexSubkey(const TRegKeyNode* node) {
  TFlatIndex<TSubkeySlots>& index = FExtra->SubkeyIndex;
  index.Erase(index.Find(node->FName, NameHash(node->FName)));
}

size_t TRegKeyNode::LowerBound(std::string_view name) const {
  if (!FSubkeysSorted) SortSubkeys();
  const auto it = std::lower_bound(FSubkeys.begin(), FSubkeys.end(), name, [](const TRegKeyPtr& n, std::string_view u) {
    return CompareText(n->FName, u) < 0;
  });
  return static_cast<size_t>(it - FSubkeys.begin());
}

TRegKeyPtr TRegKeyNode::SubkeyPtr(std::string_view name) const {
  if (FExtra && FExtra->SubkeyIndex.Capacity() != 0) {
    TRegKeyNode* found = IndexedSubkey(name);
    return found ? FSubkeys[LowerBound(found->FName)] : nullptr;
  }
  const size_t i = LowerBound(name);
  if (i < FSubkeys.size() && SameText(FSubkeys[i]->FName, name)) return FSubkeys[i];
  return nullptr;
}

TRegKeyNode* TRegKeyNode::FindSubkey(std::string_view name) const {
  if (FExtra && FExtra->SubkeyIndex.Capacity() != 0) return IndexedSubkey(name);
  const size_t i = LowerBound(name);
  return i < FSubkeys.size() && SameText(FSubkeys[i]->FName, name) ? FSubkeys[i].get() : nullptr;
}

TRegKeyNode* TRegKeyNode::AddSubkey(std::string_view name, bool* created) {
  if (FExtra && FExtra->SubkeyIndex.Capacity() != 0) {
    TFlatIndex<TSubkeySlots>& index = FExtra->SubkeyIndex;
    const uint64_t hash = NameHash(name);
    if (TRegKeyNode* const* found = index.Lookup(name, hash)) {
      if (created) *created = false;
      return *found;
    }
    TRegKeyPtr node = TRegKeyPtr::Adopt(new TRegKeyNode(std::string(name), this));
    if (FSubkeysSorted && CompareText(FSubkeys.back()->FName, node->FName) > 0) FSubkeysSorted = false;
    FSubkeys.push_back(node);
    index.Reserve(FSubkeys.size());
    index.PutNew(hash, node.get());
    Changed();
    if (created) *created = true;
    return node.get();
  }
  const size_t i = LowerBound(name);
  if (i < FSubkeys.size() && SameText(FSubkeys[i]->FName, name)) {
    if (created) *created = false;
    return FSubkeys[i].get();
  }
  TRegKeyPtr node = TRegKeyPtr::Adopt(new TRegKeyNode(std::string(name), this));
  TRegKeyNode* made = node.get();
  FSubkeys.insert(FSubkeys.begin() + static_cast<std::ptrdiff_t>(i), std::move(node));
  if (FSubkeys.size() > kIndexedSubkeys) ReindexSubkeys();
  Changed();
  if (created) *created = true;
  return made;
}

void TRegKeyNode::MarkDeleted() {
  FDeleted = true;
  for (auto& s : FSubkeys) s->MarkDeleted();
}

bool TRegKeyNode::RemoveSubkey(std::string_view name) {
  const size_t i = LowerBound(name);
  if (i >= FSubkeys.size() || !SameText(FSubkeys[i]->FName, name)) return false;
  FSubkeys[i]->MarkDeleted();
  FSubkeys[i]->FParent = nullptr;
  if (FExtra && FExtra->SubkeyIndex.Capacity() != 0) UnindexSubkey(FSubkeys[i].get());
  FSubkeys.erase(FSubkeys.begin() + static_cast<std::ptrdiff_t>(i));
  if (FSubkeys.size() <= kIndexedSubkeys) ReindexSubkeys();
  Changed();
  return true;
}

void TRegKeyNode::TakeContent(TRegKeyNode& other) {
  for (auto& s : FSubkeys) {
    s->MarkDeleted();
    s->FParent = nullptr;
  }
  FSubkeys = std::move(other.FSubkeys);
  FSubkeysSorted = other.FSubkeysSorted;
  for (auto& s : FSubkeys) s->FParent = this;
  FValues = std::move(other.FValues);
  other.FSubkeys.clear();
  other.FSubkeysSorted = true;
  other.FValues.clear();
  if (FExtra) FExtra->LinkTarget.clear();
  // The indexes are rebuilt rather than moved: the side part also holds each key's own change count.
  ReindexSubkeys();
  ReindexValues();
  other.ReindexSubkeys();
  other.ReindexValues();
  Changed();
  other.Changed();
  if (FExtra && FExtra->Empty()) FExtra.reset();
}

size_t TRegKeyNode::ValueIndex(std::string_view name) const {
  if (!FExtra || FExtra->ValueIndex.Capacity() == 0) {
    for (size_t i = 0; i < FValues.size(); ++i)
      if (SameText(FValues[i].Name, name)) return i;
    return std::string::npos;
  }
  const uint32_t* found = FExtra->ValueIndex.Lookup(name, NameHash(name), &FValues);
  return found ? *found - 1 : std::string::npos;
}

void TRegKeyNode::ReindexValues() {
  if (FValues.size() <= kLinearValues) {
    if (FExtra) {
      FExtra->ValueIndex.Reset();
      if (FExtra->Empty()) FExtra.reset();
    }
    return;
  }
  TFlatIndex<TValueSlots>& index = Extra().ValueIndex;
  index.Reset(FValues.size());
  for (size_t i = 0; i < FValues.size(); ++i) index.PutNew(NameHash(FValues[i].Name), static_cast<uint32_t>(i + 1));
}

const TRegValue* TRegKeyNode::FindValue(std::string_view name) const {
  const size_t i = ValueIndex(name);
  return i == std::string::npos ? nullptr : &FValues[i];
}

void TRegKeyNode::SetValue(std::string_view name, uint32_t type, TRegValueData data) {
  const size_t i = ValueIndex(name);
  if (i != std::string::npos) {
    FValues[i].Type = type;
    FValues[i].Data = std::move(data);
    return;
  }
  // Most keys hold a few values, so the list grows a place at a time until it holds several.
  if (FValues.size() == FValues.capacity() && FValues.size() < kLinearValues)
    FValues.reserve(FValues.size() < 4 ? FValues.size() + 1 : 2 * FValues.size());
  FValues.push_back(TRegValue{std::string(name), type, std::move(data)});
  if (FExtra && FExtra->ValueIndex.Capacity() != 0) {
    FExtra->ValueIndex.Reserve(FValues.size(), &FValues);
    FExtra->ValueIndex.PutNew(NameHash(name), static_cast<uint32_t>(FValues.size()));
  } else if (FValues.size() > kLinearValues) {
    ReindexValues();
  }
  Changed();
}

bool TRegKeyNode::DeleteValue(std::string_view name) {
  const size_t i = ValueIndex(name);
  if (i == std::string::npos) return false;
  FValues.erase(FValues.begin() + static_cast<std::ptrdiff_t>(i));
  ReindexValues();
  Changed();
  return true;
}

size_t TRegKeyNode::Depth() const {
  size_t depth = 0;
  for (const TRegKeyNode* n = FParent; n; n = n->FParent) ++depth;
  return depth;
}

std::string TRegKeyNode::Path() const {
  std::vector<const TRegKeyNode*> chain;
  for (const TRegKeyNode* n = this; n && n->FParent; n = n->FParent) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '\\';
    path += (*it)->FName;
  }
  return path;
}

TRegistryStore::TRegistryStore() {
  for (const auto& r : kRootNames) FRoots.emplace_back(r.Key, TRegKeyPtr::Adopt(new TRegKeyNode(r.Name)));
}

TRegKeyNode* TRegistryStore::Root(HKEY root) const {
  for (const auto& [key, node] : FRoots)
    if (key == root) return node.get();
  return nullptr;
}

TRegKeyNode* TRegistryStore::Follow(TRegKeyNode* node, int& depth) const {
  while (node && !node->LinkTarget().empty()) {
    if (++depth > kMaxLinkDepth) return nullptr;
    std::string_view rest;
    const HKEY root = SplitFullName(node->LinkTarget(), rest);
    // A target may itself pass through links (a link to "...\CurrentControlSet\...").
    TRegKeyNode* target = Follow(Root(root), depth);
    const bool ok = ForEachComponent(rest, [&](std::string_view c) {
      target = target ? Follow(target->FindSubkey(c), depth) : nullptr;
      return target != nullptr;
    });
    node = ok ? target : nullptr;
  }
  return node;
}

TRegKeyNode* TRegistryStore::FollowLinks(TRegKeyNode* node) const {
  int depth = 0;
  return Follow(node, depth);
}

TRegKeyNode* TRegistryStore::Find(TRegKeyNode* base, std::string_view path) const {
  if (!base) return nullptr;
  TRegKeyNode* node = base;
  const bool ok = ForEachComponent(path, [&](std::string_view c) {
    node = FollowLinks(node->FindSubkey(c));
    return node != nullptr;
  });
  return ok ? node : nullptr;
}

TRegKeyNode* TRegistryStore::Create(TRegKeyNode* base, std::string_view path, bool* created) {
  return CreateRef(TRegKeyRef{base, nullptr}, path, created).First;
}

TRegKeyNode* TRegistryStore::FindPlain(std::string_view fullName) const {
  std::string_view rest;
  return Find(FollowLinks(Root(SplitFullName(fullName, rest))), rest);
}

void TRegistryStore::MergeRoot(HKEY root, std::string over, std::string under) {
  // The sides must be plain keys, so a view never looks through itself.
  std::string_view rest;
  if (!Root(root) || IsMergedRoot(SplitFullName(over, rest)) || IsMergedRoot(SplitFullName(under, rest))) return;
  for (auto& m : FMerges)
    if (m.Root == root) {
      m.Over = std::move(over);
      m.Under = std::move(under);
      return;
    }
  FMerges.push_back(TMerge{root, std::move(over), std::move(under)});
}

bool TRegistryStore::IsMergedRoot(HKEY root) const {
  for (const auto& m : FMerges)
    if (m.Root == root) return true;
  return false;
}

TRegKeyRef TRegistryStore::RootRef(HKEY root) const {
  for (const auto& m : FMerges)
    if (m.Root == root) return Normalised(FindPlain(m.Over), FindPlain(m.Under));
  return Normalised(FollowLinks(Root(root)), nullptr);
}

TRegKeyRef TRegistryStore::FindRef(TRegKeyRef base, std::string_view path) const {
  if (!base) return {};
  if (!base.Merged()) return Normalised(Find(base.First, path), nullptr);
  TRegKeyNode* first = base.First;
  TRegKeyNode* second = base.Second;
  const bool ok = ForEachComponent(path, [&](std::string_view c) {
    first = first ? FollowLinks(first->FindSubkey(c)) : nullptr;
    second = second ? FollowLinks(second->FindSubkey(c)) : nullptr;
    return first || second;
  });
  return ok ? Normalised(first, second) : TRegKeyRef{};
}

bool TRegistryStore::PlanCreate(TRegKeyRef base, std::string_view path, TRegKeyRef& deepest,
                                std::vector<std::string_view>& missing) const {
  deepest = base;
  missing.clear();
  return ForEachComponent(path, [&](std::string_view c) {
    if (missing.empty())
      if (const TRegKeyRef next = FindRef(deepest, c)) {
        deepest = next;
        return true;
      }
    missing.push_back(c);
    return true;
  });
}

bool TRegistryStore::WithinLimits(const TRegKeyRef& deepest, const std::vector<std::string_view>& missing,
                                  size_t below) const {
  for (const std::string_view c : missing)
    if (!KeyNameFits(c)) return false;
  return deepest && deepest.First->Depth() + missing.size() + below <= kMaxKeyDepth;
}

TRegKeyRef TRegistryStore::CreateRef(TRegKeyRef base, std::string_view path, bool* created) {
  if (created) *created = false;
  if (!base) return {};
  TRegKeyRef ref;
  std::vector<std::string_view> missing;
  // An empty component ends the path after the keys before it were made, as the component-wise walk of
  // Windows does; the limits are checked before anything is made, so a refused path leaves no keys behind.
  const bool whole = PlanCreate(base, path, ref, missing);
  if (!WithinLimits(ref, missing, 0)) return {};
  TRegKeyNode* node = ref.First;
  for (const std::string_view c : missing) {
    bool made = false;
    // A dangling link of that name is found here, and fails as it does on opening.
    node = FollowLinks(node->AddSubkey(c, &made));
    if (made && created) *created = true;
    if (!node) return {};
  }
  if (!whole) return {};
  return missing.empty() ? ref : Normalised(node, nullptr);
}

TRegKeyNode* TRegistryStore::FindFullName(std::string_view fullName) const {
  std::string_view rest;
  return FindRef(RootRef(SplitFullName(fullName, rest)), rest).First;
}

TRegKeyNode* TRegistryStore::CreateFullName(std::string_view fullName) {
  std::string_view rest;
  return CreateRef(RootRef(SplitFullName(fullName, rest)), rest).First;
}

bool TRegistryStore::DeleteFullName(std::string_view fullName) {
  std::string_view rest, parentPath, name;
  const TRegKeyRef root = RootRef(SplitFullName(fullName, rest));
  if (!root || rest.empty()) return false;
  SplitLast(rest, parentPath, name);
  const TRegKeyRef parent = FindRef(root, parentPath);
  // In a merged view the user's copy goes first, as writes do.
  for (TRegKeyNode* side : {parent.First, parent.Second})
    if (side && side->RemoveSubkey(name)) return true;
  return false;
}

void TRegistryStore::MakeLink(std::string_view fullName, std::string_view targetFullName) {
  std::string_view rest, parentPath, name;
  const HKEY rootKey = SplitFullName(fullName, rest);
  TRegKeyNode* root = Root(rootKey);
  if (!root) return;
  if (rest.empty()) {
    if (!IsMergedRoot(rootKey)) root->SetLinkTarget(std::string(targetFullName));
    return;
  }
  SplitLast(rest, parentPath, name);
  const TRegKeyRef parent = CreateRef(RootRef(rootKey), parentPath);
  if (!parent || !KeyNameFits(name) || name.empty() || parent.First->Depth() >= kMaxKeyDepth) return;
  parent.First->AddSubkey(name)->SetLinkTarget(std::string(targetFullName));
}

bool TRegistryStore::Graft(std::string_view fullName, TRegKeyNode& subtree) {
  std::string_view rest, parentPath, name;
  const HKEY rootKey = SplitFullName(fullName, rest);
  TRegKeyNode* target = Root(rootKey);
  if (!target) return false;
  const std::optional<size_t> height = SubtreeHeight(subtree);
  if (!height) return false;
  if (rest.empty()) {
    if (IsMergedRoot(rootKey) || *height > kMaxKeyDepth) return false;
  } else {
    if (!ForEachComponent(rest, [](std::string_view) { return true; })) return false;
    if (rest.back() == '\\') rest.remove_suffix(1);
    SplitLast(rest, parentPath, name);
    TRegKeyRef deepest;
    std::vector<std::string_view> missing;
    if (!PlanCreate(RootRef(rootKey), parentPath, deepest, missing)) return false;
    missing.push_back(name);
    if (!WithinLimits(deepest, missing, *height)) return false;
    const TRegKeyRef parent = CreateRef(RootRef(rootKey), parentPath);
    if (!parent) return false;
    target = parent.First->AddSubkey(name);
  }
  target->TakeContent(subtree);
  return true;
}

TRegKeyPtr TRegistryStore::Share(TRegKeyNode* node) const {
  if (!node) return nullptr;
  if (!node->Parent()) {
    for (const auto& [key, root] : FRoots)
      if (root.get() == node) return root;
    return nullptr;
  }
  // A key with a parent is always held by it (a removed key loses its parent), so it is shared as it is,
  // without looking it up by name again.
  return TRegKeyPtr(node);
}

HKEY TRegistryStore::OpenHandle(TRegKeyNode* node, uint32_t access) {
  return OpenHandle(TRegKeyRef{node, nullptr}, access);
}

HKEY TRegistryStore::OpenHandle(const TRegKeyRef& ref, uint32_t access) {
  auto shared = Share(ref.First);
  if (!shared) return 0;
  // Skips numbers still in use, so a long-lived handle is never shadowed after the counter wraps.
  HKEY h;
  do {
    h = FNextHandle;
    FNextHandle += 4;
    if (FNextHandle >= HKEY_CLASSES_ROOT) FNextHandle = 0x100;
  } while (FHandles.count(h));
  FHandles.emplace(h, THandle{std::move(shared), access, Share(ref.Second)});
  return h;
}

TRegKeyNode* TRegistryStore::Resolve(HKEY key) const { return ResolveRef(key).First; }

const TRegistryStore::THandle* TRegistryStore::FindHandle(HKEY key) const {
  if (FLastHandle.Entry && FLastHandle.Key == key) return FLastHandle.Entry;
  const auto it = FHandles.find(key);
  if (it == FHandles.end()) return nullptr;
  FLastHandle.Key = key;
  FLastHandle.Entry = &it->second;  // entries keep their place when the table grows
  return FLastHandle.Entry;
}

TRegKeyRef TRegistryStore::ResolveRef(HKEY key) const {
  if (IsRoot(key)) return RootRef(key);
  const THandle* handle = FindHandle(key);
  if (!handle) return {};
  // A deleted key stays First, so that callers can tell a deleted key from a bad handle.
  TRegKeyRef ref{handle->Node.get(), handle->Second.get()};
  if (ref.Second && ref.Second->Deleted()) ref.Second = nullptr;
  if (ref.First->Deleted() && ref.Second) ref = TRegKeyRef{ref.Second, nullptr};
  return ref;
}

const TMergedListing& TRegistryStore::Listing(HKEY key, const TRegKeyRef& ref) const {
  TMergedListing& l = FListings[key];
  if (l.First.get() == ref.First && l.Second.get() == ref.Second && l.First &&
      l.FirstGeneration == ref.First->Generation() && (!l.Second || l.SecondGeneration == ref.Second->Generation()))
    return l;
  l = TMergedListing{};
  l.First = Share(ref.First);
  l.Second = Share(ref.Second);
  if (!l.First) return l;
  l.FirstGeneration = ref.First->Generation();
  l.SecondGeneration = ref.Second ? ref.Second->Generation() : 0;
  const auto& a = ref.First->Subkeys();
  static const std::vector<TRegKeyPtr> kNone;
  const auto& b = ref.Second ? ref.Second->Subkeys() : kNone;
  l.Subkeys.reserve(a.size() + b.size());
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    const int order = i >= a.size() ? 1 : j >= b.size() ? -1 : CompareText(a[i]->Name(), b[j]->Name());
    if (order < 0) {
      l.Subkeys.push_back(a[i++].get());
    } else if (order > 0) {
      l.Subkeys.push_back(b[j++].get());
    } else {
      l.Subkeys.push_back(a[i++].get());
      ++j;
    }
  }
  for (const auto& v : ref.First->Values()) l.Values.push_back(&v);
  if (ref.Second)
    for (const auto& v : ref.Second->Values())
      if (!ref.First->FindValue(v.Name)) l.Values.push_back(&v);
  return l;
}

uint32_t TRegistryStore::HandleAccess(HKEY key) const {
  const THandle* handle = FindHandle(key);
  return handle ? handle->Access : KEY_ALL_ACCESS;
}

bool TRegistryStore::CloseHandle(HKEY key) {
  if (IsRoot(key)) return true;
  if (FLastHandle.Key == key) FLastHandle = TLastHandle();
  if (!FListings.empty()) FListings.erase(key);
  return FHandles.erase(key) > 0;
}

void TRegistryStore::Clear() {
  FLastHandle = TLastHandle();
  FHandles.clear();
  FListings.clear();
  FMerges.clear();
  for (auto& [key, node] : FRoots) node = TRegKeyPtr::Adopt(new TRegKeyNode(RootKeyName(key)));
}

}  // namespace platform
