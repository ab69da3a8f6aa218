// Copying and comparing key trees.
#include "platform/registry/KeyTrees.h"

#include <vector>

#include "platform/registry/RegistryStore.h"

namespace platform {

namespace {
// Walks key trees recursively to copy, compare and search them. Copying and comparing take their
// subkeys from RealSubkeys, which drops link keys, so links are neither followed nor counted,
// while HoldsLink goes through the full list to find one. Comparing stops at the first difference,
// which Differs writes to where, if given, as it returns false.
std::vector<const TRegKeyNode*> RealSubkeys(const TRegKeyNode& key) {
  std::vector<const TRegKeyNode*> out;
  for (const auto& s : key.Subkeys())
    if (s->LinkTarget().empty()) out.push_back(s.get());
  return out;
}

bool Differs(std::string* where, const std::string& what) {
  if (where) *where = what;
  return false;
}
}  // namespace

void CopyKeyTree(const TRegKeyNode& from, TRegKeyNode& to) {
  for (const auto& v : from.Values()) to.SetValue(v.Name, v.Type, v.Data);
  for (const TRegKeyNode* s : RealSubkeys(from)) CopyKeyTree(*s, *to.AddSubkey(s->Name()));
}

bool SameKeyTree(const TRegKeyNode& a, const TRegKeyNode& b, std::string* where) {
  const std::string path = a.Path();
  const auto& av = a.Values();
  const auto& bv = b.Values();
  if (av.size() != bv.size()) return Differs(where, "the values of key '" + path + "'");
  // The sizes are equal here, so one index fits both lists. Values are paired by position: A, B
  // against B, A differs at 0.
  for (size_t i = 0; i < av.size(); ++i)
    if (av[i].Name != bv[i].Name || av[i].Type != bv[i].Type || av[i].Data != bv[i].Data)
      return Differs(where, "value '" + av[i].Name + "' of key '" + path + "'");
  const auto as = RealSubkeys(a);
  const auto bs = RealSubkeys(b);
  if (as.size() != bs.size()) return Differs(where, "the subkeys of key '" + path + "'");
  for (size_t i = 0; i < as.size(); ++i) {
    if (as[i]->Name() != bs[i]->Name()) return Differs(where, "subkey '" + as[i]->Name() + "' of key '" + path + "'");
    if (!SameKeyTree(*as[i], *bs[i], where)) return false;
  }
  return true;
}

bool HoldsLink(const TRegKeyNode& key) {
  if (!key.LinkTarget().empty()) return true;
  for (const auto& s : key.Subkeys())
    if (HoldsLink(*s)) return true;
  return false;
}

void InsertValueAt(TRegKeyNode& key, size_t place, const TRegValue& value) {
  std::vector<TRegValue> tail;
  // Copies, so the names stay valid while the key's own list shrinks. With A, B, C and place 1, B
  // and C are taken out, X is set, and both are set again, giving A, X, B, C.
  if (place < key.Values().size())
    tail.assign(key.Values().begin() + static_cast<std::ptrdiff_t>(place), key.Values().end());
  for (const auto& t : tail) key.DeleteValue(t.Name);
  key.SetValue(value.Name, value.Type, value.Data);
  for (auto& t : tail) key.SetValue(t.Name, t.Type, std::move(t.Data));
}

}  // namespace platform
