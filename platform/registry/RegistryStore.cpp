// The in-memory registry tree and its handle table.
#include "platform/registry/RegistryStore.h"

#include <algorithm>

#include "platform/text/Text.h"

namespace platform {

namespace {
struct TRootName {
  HKEY Key;
  const char* Name;
  const char* Short;
};
constexpr TRootName kRootNames[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},   {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"}, {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"}, {HKEY_DYN_DATA, "HKEY_DYN_DATA", nullptr},
};
constexpr int kMaxLinkDepth = 16;

// Splits "ROOT\rest" into the root handle and the rest.
HKEY SplitFullName(std::string_view fullName, std::string_view& rest) {
  const size_t slash = fullName.find('\\');
  const HKEY root = RootKeyFromName(fullName.substr(0, slash));
  rest = slash == std::string_view::npos ? std::string_view() : fullName.substr(slash + 1);
  return root;
}
}  // namespace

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

TRegKeyNode::TRegKeyNode(std::string name, TRegKeyNode* parent)
    : FName(std::move(name)), FUpperName(UpperCase(FName)), FParent(parent) {}

size_t TRegKeyNode::LowerBound(const std::string& upper) const {
  const auto it = std::lower_bound(FSubkeys.begin(), FSubkeys.end(), upper,
                                   [](const std::shared_ptr<TRegKeyNode>& n, const std::string& u) {
                                     return n->FUpperName < u;
                                   });
  return static_cast<size_t>(it - FSubkeys.begin());
}

std::shared_ptr<TRegKeyNode> TRegKeyNode::SubkeyPtr(std::string_view name) const {
  const std::string upper = UpperCase(name);
  const size_t i = LowerBound(upper);
  if (i < FSubkeys.size() && FSubkeys[i]->FUpperName == upper) return FSubkeys[i];
  return nullptr;
}

TRegKeyNode* TRegKeyNode::FindSubkey(std::string_view name) const { return SubkeyPtr(name).get(); }

TRegKeyNode* TRegKeyNode::AddSubkey(std::string_view name, bool* created) {
  const std::string upper = UpperCase(name);
  const size_t i = LowerBound(upper);
  if (i < FSubkeys.size() && FSubkeys[i]->FUpperName == upper) {
    if (created) *created = false;
    return FSubkeys[i].get();
  }
  auto node = std::make_shared<TRegKeyNode>(std::string(name), this);
  FSubkeys.insert(FSubkeys.begin() + static_cast<std::ptrdiff_t>(i), node);
  if (created) *created = true;
  return node.get();
}

void TRegKeyNode::MarkDeleted() {
  FDeleted = true;
  for (auto& s : FSubkeys) s->MarkDeleted();
}

bool TRegKeyNode::RemoveSubkey(std::string_view name) {
  const std::string upper = UpperCase(name);
  const size_t i = LowerBound(upper);
  if (i >= FSubkeys.size() || FSubkeys[i]->FUpperName != upper) return false;
  FSubkeys[i]->MarkDeleted();
  FSubkeys[i]->FParent = nullptr;
  FSubkeys.erase(FSubkeys.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

const TRegValue* TRegKeyNode::FindValue(std::string_view name) const {
  const auto it = FValueIndex.find(UpperCase(name));
  return it == FValueIndex.end() ? nullptr : &FValues[it->second];
}

void TRegKeyNode::SetValue(std::string_view name, uint32_t type, std::vector<uint8_t> data) {
  const std::string upper = UpperCase(name);
  const auto it = FValueIndex.find(upper);
  if (it != FValueIndex.end()) {
    FValues[it->second].Type = type;
    FValues[it->second].Data = std::move(data);
    return;
  }
  FValueIndex.emplace(upper, FValues.size());
  FValues.push_back(TRegValue{std::string(name), type, std::move(data)});
}

bool TRegKeyNode::DeleteValue(std::string_view name) {
  const auto it = FValueIndex.find(UpperCase(name));
  if (it == FValueIndex.end()) return false;
  FValues.erase(FValues.begin() + static_cast<std::ptrdiff_t>(it->second));
  FValueIndex.clear();
  for (size_t i = 0; i < FValues.size(); ++i) FValueIndex.emplace(UpperCase(FValues[i].Name), i);
  return true;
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
  for (const auto& r : kRootNames) FRoots.emplace_back(r.Key, std::make_shared<TRegKeyNode>(r.Name));
}

TRegKeyNode* TRegistryStore::Root(HKEY root) const {
  for (const auto& [key, node] : FRoots)
    if (key == root) return node.get();
  return nullptr;
}

TRegKeyNode* TRegistryStore::FollowLinks(TRegKeyNode* node) const {
  for (int depth = 0; node && !node->LinkTarget().empty(); ++depth) {
    if (depth == kMaxLinkDepth) return nullptr;
    std::string_view rest;
    const HKEY root = SplitFullName(node->LinkTarget(), rest);
    TRegKeyNode* target = Root(root);
    if (!target) return nullptr;
    size_t start = 0;
    while (target && start < rest.size()) {
      size_t end = rest.find('\\', start);
      if (end == std::string_view::npos) end = rest.size();
      target = target->FindSubkey(rest.substr(start, end - start));
      start = end + 1;
    }
    node = target;
  }
  return node;
}

TRegKeyNode* TRegistryStore::Find(TRegKeyNode* base, std::string_view path) const {
  if (!base) return nullptr;
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  TRegKeyNode* node = base;
  size_t start = 0;
  while (node && start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end == start) return nullptr;
    node = FollowLinks(node->FindSubkey(path.substr(start, end - start)));
    start = end + 1;
  }
  return node;
}

TRegKeyNode* TRegistryStore::Create(TRegKeyNode* base, std::string_view path, bool* created) {
  if (created) *created = false;
  if (!base) return nullptr;
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  TRegKeyNode* node = base;
  size_t start = 0;
  while (node && start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end == start) return nullptr;
    bool made = false;
    node = FollowLinks(node->AddSubkey(path.substr(start, end - start), &made));
    if (made && created) *created = true;
    start = end + 1;
  }
  return node;
}

TRegKeyNode* TRegistryStore::FindFullName(std::string_view fullName) const {
  std::string_view rest;
  return Find(Root(SplitFullName(fullName, rest)), rest);
}

TRegKeyNode* TRegistryStore::CreateFullName(std::string_view fullName) {
  std::string_view rest;
  return Create(Root(SplitFullName(fullName, rest)), rest);
}

bool TRegistryStore::DeleteFullName(std::string_view fullName) {
  std::string_view rest;
  TRegKeyNode* root = Root(SplitFullName(fullName, rest));
  if (!root || rest.empty()) return false;
  const size_t slash = rest.rfind('\\');
  TRegKeyNode* parent = slash == std::string_view::npos ? root : Find(root, rest.substr(0, slash));
  if (!parent) return false;
  return parent->RemoveSubkey(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
}

void TRegistryStore::MakeLink(std::string_view fullName, std::string_view targetFullName) {
  std::string_view rest;
  TRegKeyNode* root = Root(SplitFullName(fullName, rest));
  if (!root || rest.empty()) return;
  const size_t slash = rest.rfind('\\');
  TRegKeyNode* parent = slash == std::string_view::npos ? root : Create(root, rest.substr(0, slash));
  if (!parent) return;
  TRegKeyNode* link = parent->AddSubkey(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
  link->SetLinkTarget(std::string(targetFullName));
}

std::shared_ptr<TRegKeyNode> TRegistryStore::Share(TRegKeyNode* node) const {
  if (!node) return nullptr;
  if (!node->Parent()) {
    for (const auto& [key, root] : FRoots)
      if (root.get() == node) return root;
    return nullptr;
  }
  return node->Parent()->SubkeyPtr(node->Name());
}

HKEY TRegistryStore::OpenHandle(TRegKeyNode* node, uint32_t access) {
  auto shared = Share(node);
  if (!shared) return 0;
  const HKEY h = FNextHandle;
  FNextHandle += 4;
  if (FNextHandle >= HKEY_CLASSES_ROOT) FNextHandle = 0x100;
  FHandles.emplace(h, THandle{std::move(shared), access});
  return h;
}

TRegKeyNode* TRegistryStore::Resolve(HKEY key) const {
  if (TRegKeyNode* root = Root(key)) return root;
  const auto it = FHandles.find(key);
  return it == FHandles.end() ? nullptr : it->second.Node.get();
}

uint32_t TRegistryStore::HandleAccess(HKEY key) const {
  const auto it = FHandles.find(key);
  return it == FHandles.end() ? KEY_ALL_ACCESS : it->second.Access;
}

bool TRegistryStore::CloseHandle(HKEY key) {
  if (IsRoot(key)) return true;
  return FHandles.erase(key) > 0;
}

void TRegistryStore::Clear() {
  FHandles.clear();
  for (auto& [key, node] : FRoots) node = std::make_shared<TRegKeyNode>(RootKeyName(key));
}

}  // namespace platform
