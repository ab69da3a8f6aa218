// Fingerprints of registry entries: FNV-1a over a canonical walk. A change detector, not a seal: it guards
// against repairing an entry that changed since the scan, never against someone forging a report.
#include "cli/FindingFingerprint.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryStore.h"

namespace cli {

using namespace platform;

namespace {

class TFnv {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) FHash = (FHash ^ b[i]) * 0x100000001b3ULL;
  }
  // Lengths go in before contents, so that no two different walks give the same byte stream.
  void Text(std::string_view s) {
    Number(s.size());
    Bytes(s.data(), s.size());
  }
  void Number(uint64_t n) { Bytes(&n, sizeof n); }
  uint64_t Value() const { return FHash; }

 private:
  uint64_t FHash = 0xcbf29ce484222325ULL;
};

void HashValue(TFnv& h, const TRegValue& v) {
  h.Text(v.Name);
  h.Number(v.Type);
  h.Number(v.Data.size());
  h.Bytes(v.Data.data(), v.Data.size());
}

// The key and all below it, without recursion: a hostile tree may be deep.
void HashTree(TFnv& h, const TRegKeyNode& top) {
  std::vector<const TRegKeyNode*> pending{&top};
  while (!pending.empty()) {
    const TRegKeyNode* k = pending.back();
    pending.pop_back();
    h.Text(k->Name());
    h.Text(k->LinkTarget());
    h.Number(k->Values().size());
    for (const auto& v : k->Values()) HashValue(h, v);
    h.Number(k->Subkeys().size());
    // Only a real key's own subkeys are walked; a link is its target's name, not the target's content.
    if (k->LinkTarget().empty())
      for (auto it = k->Subkeys().rbegin(); it != k->Subkeys().rend(); ++it) pending.push_back(it->get());
  }
}

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::string FindingFingerprint(const TRegistryStore& store, const TFindingFields& f) {
  std::string_view path = f.Key;
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  const HKEY root = RootKeyFromName(f.Root);
  if (!root) return "absent";
  const TRegKeyRef ref = store.FindRef(store.RootRef(root), path);
  if (!ref) return "absent";
  const bool wholeKey = f.Error != "etValueNameDelete";
  TFnv h;
  bool any = false;
  for (const TRegKeyNode* side : {ref.First, ref.Second}) {
    h.Number(side ? 1 : 0);
    if (!side) continue;
    if (wholeKey) {
      HashTree(h, *side);
      any = true;
    } else if (const TRegValue* v = side->FindValue(f.Value)) {
      HashValue(h, *v);
      any = true;
    } else {
      h.Number(0);
    }
  }
  return any ? (wholeKey ? "key:" : "value:") + Hex(h.Value()) : "absent";
}

}  // namespace cli
