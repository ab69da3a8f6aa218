// Unwanted software scan: registry traces of the programs the unwanted-software database lists.
#include <pugixml.hpp>
#include <vector>

#include "engine/KeyPaths.h"
#include "engine/ScanResources.h"
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"

namespace engine {

namespace {
// Looks up the traces listed in the unwanted-software XML and reports those present in the
// registry. TRegistryScan::ScanSpywareVirus hands the scanner to a TUnwantedSoftwareCheck, which
// names a program after the first child element of its entry and tests the children as traces. A
// child's element name picks the lookup: a fixed path under HKEY_LOCAL_MACHINE, or a path whose
// first segment is the root key.
constexpr uint32_t kMachine = platform::HKEY_LOCAL_MACHINE;
constexpr const char* kServices = "\\SYSTEM\\CurrentControlSet\\Services\\";
constexpr const char* kHelperObjects =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\";
constexpr const char* kToolbar = "\\SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";

// Text and comments between elements are dropped, so the scan's front() is a real element; a null
// parent gives an empty list. The nodes are handles into the document, which must outlive them.
std::vector<pugi::xml_node> Elements(const pugi::xml_node& parent) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) out.push_back(n);
  return out;
}

bool Blank(const std::string& s) { return platform::Trim(s).empty(); }

class TUnwantedSoftwareCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanSpywareVirus();
};
}  // namespace

void TUnwantedSoftwareCheck::ScanSpywareVirus() {
  const pugi::xml_node root = FScan.Resources()->SpywareXml().document_element();
  const std::vector<pugi::xml_node> entries = Elements(root);
  const int32_t n = static_cast<int32_t>(entries.size());
  sysinfo::TRegistryEx& reg = Registry();
  for (int32_t i = 0; i < n; ++i) {
    const std::vector<pugi::xml_node> children = Elements(entries[static_cast<size_t>(i)]);
    if (children.empty()) continue;
    const std::string name = children.front().child_value();
    RaiseProgress(stSpywareAndVirus, i, n, 0, 100, name);
    for (const pugi::xml_node& child : children) {
      const std::string kind = child.name();
      const std::string t = child.child_value();
      if (platform::SameText(kind, "SERVICE")) {
        reg.SetRootKey(kMachine);
        const std::string key = kServices + t;
        // A blank name would leave the path of the Services key itself and report that whole key
        // for deletion. Blank trims just for the test: a trailing space stays in the key.
        if (!Blank(t) && reg.KeyExistsEx(key))
          Report(stSpywareAndVirus, kMachine, key, "", "", rtUnknow, etKeyDelete, name);
      } else if (platform::SameText(kind, "REGVALUE")) {
        // HKEY_CURRENT_USER\Software\Acme\Run gives that root, the key \Software\Acme and the
        // value Run.
        const uint32_t rootKey = StringToRootKey(GetLeft("\\", t));
        const std::string key = std::string("\\").append(GetLeftR("\\", GetRight("\\", t)));
        const std::string value = GetRightR("\\", t);
        reg.SetRootKey(rootKey);
        // The order matters: a root of 0 stops the test before OpenKey, and ValueExists asks the
        // key just opened.
        if (rootKey != 0 && reg.OpenKey(key, false) && reg.ValueExists(value))
          Report(stSpywareAndVirus, rootKey, key, value, "", rtUnknow, etValueNameDelete, name);
      } else if (platform::SameText(kind, "REGKEY")) {
        const uint32_t rootKey = StringToRootKey(GetLeft("\\", t));
        const std::string key = std::string("\\").append(GetRight("\\", t));
        reg.SetRootKey(rootKey);
        if (rootKey != 0 && reg.KeyExistsEx(key))
          Report(stSpywareAndVirus, rootKey, key, "", "", rtUnknow, etKeyDelete, name);
      } else if (platform::SameText(kind, "BHO")) {
        reg.SetRootKey(kMachine);
        const std::string key = kHelperObjects + t;
        if (!Blank(t) && reg.KeyExistsEx(key))
          Report(stSpywareAndVirus, kMachine, key, "", "", rtUnknow, etKeyDelete, name);
      } else if (platform::SameText(kind, "TOOLBAR")) {
        reg.SetRootKey(kMachine);
        if (!Blank(t) && reg.OpenKey(kToolbar, false) && reg.ValueExists(t))
          Report(stSpywareAndVirus, kMachine, kToolbar, t, "", rtUnknow, etValueNameDelete, name);
      } else {
        // Other elements, such as one holding just the program's name, open nothing and so skip
        // CloseKey.
        continue;
      }
      reg.CloseKey();
    }
  }
}

void TRegistryScan::ScanSpywareVirus() { TUnwantedSoftwareCheck(*this).ScanSpywareVirus(); }

}  // namespace engine
