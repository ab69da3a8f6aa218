// File associations scan: extensions, program identifiers, their verbs and their shell extension handlers.
#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

using platform::TStringList;

namespace {
// Checks the top of the classes root in two passes. The first goes through every top-level key,
// reports empty or dangling ones and collects each extension whose program identifier exists; the
// second opens those identifiers and checks their class, icon, verbs and shell extension handlers.
// Each pass walks with a registry object of its own, because the class lookups set the root on the
// run's shared object. Class references are also held against the identifiers in FBrokenIds.
constexpr uint32_t kClassesRoot = platform::HKEY_CLASSES_ROOT;
// The root itself: its entries' keys are a backslash and their names.
constexpr const char* kTopLevel = "";
// The first pass reads every top-level key that opens, in sorted order; the second raises progress for each
// program identifier collected before it opens the identifier's key.
constexpr TWalkShape kFirstPass{stFileAssociations, TListing::SortedSubkeys, TEntryKey::BeforeProgress,
                                TEntryText::Name};
// WalkNames gets its names ready-made here, so the Subkeys listing lists nothing; it only makes
// the walk build each entry's key as a backslash and the name.
constexpr TWalkShape kSecondPass{stFileAssociations, TListing::Subkeys, TEntryKey::AfterProgress, TEntryText::Name};
constexpr const char* kHandlerKeys[] = {"\\shellex\\ContextMenuHandlers", "\\shellex\\PropertySheetHandlers"};

// Looks only at the two ends, not at what stands between them. The empty test must come first,
// since front and back need at least one character.
bool Braced(const std::string& name) { return !name.empty() && name.front() == '{' && name.back() == '}'; }

// The two passes over the top of the classes root, and the steps of the second.
class TFileAssociationsCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanFileAssociations();

 private:
  // A class identifier is registered: "\CLSID\<id>" exists, or on 64-bit systems "\Wow6432Node\CLSID\<id>".
  bool ClassRegistered(const std::string& id);
  // Registered and not found broken by a custom controls scan.
  bool ClassUsable(const std::string& id);
  void AssociationsFirstPass(platform::TStringList& associations);
  void AssociationsSecondPass(platform::TStringList& associations);
  void AssociationVerbs(sysinfo::TRegistryEx& own, const std::string& programKey);
  void AssociationHandlers(sysinfo::TRegistryEx& own, const std::string& handlersKey);
};
}  // namespace

bool TFileAssociationsCheck::ClassRegistered(const std::string& id) {
  sysinfo::TRegistryEx& reg = Registry();
  // Sets the root on each call, so callers need not care what the shared object was last used for.
  reg.SetRootKey(kClassesRoot);
  return reg.KeyExistsEx("\\CLSID\\" + id) ||
         (SystemInfo().IsWin64() && reg.KeyExistsEx("\\Wow6432Node\\CLSID\\" + id));
}

// With an empty broken-identifier list this comes down to plain registration.
bool TFileAssociationsCheck::ClassUsable(const std::string& id) { return ClassRegistered(id) && !BrokenIdListed(id); }

void TFileAssociationsCheck::ScanFileAssociations() {
  TStringList associations;
  AssociationsFirstPass(associations);
  // After an abort the collected list may be partial, so the second pass is not begun.
  if (Aborted()) return;
  AssociationsSecondPass(associations);
}

// Names that begin with a dot are treated as extensions; other keys get the checks for empty keys
// and class identifiers and are not collected. Progress covers 0 to 50 here and 50 to 100 in the
// second pass.
void TFileAssociationsCheck::AssociationsFirstPass(TStringList& associations) {
  const std::unique_ptr<sysinfo::TRegistryEx> own = NewRegistry();
  Registry().SetRootKey(kClassesRoot);
  Walk(*own, kFirstPass, kClassesRoot, kTopLevel, 0, 50, [&](const TWalkEntry& entry) {
    const std::string& name = entry.Name;
    const std::string& key = entry.Key;
    // The entry's key carries the leading backslash, so the names compared with it need one too.
    if (SystemInfo().IsWin64() && (platform::SameText(key, "\\SOFTWARE") || platform::SameText(key, "\\VirtualStore")))
      return;
    std::string text;
    if (name[0] != '.') {
      if (FScan.IsEmpty(kClassesRoot, platform::ToWide(key), true))
        Report(stFileAssociations, kClassesRoot, key, "", "", rtNoData);
      if (own->OpenKey(key + "\\CLSID", false) && StringDefault(*own, text) && !text.empty() && !ClassUsable(text))
        Report(stFileAssociations, kClassesRoot, key + "\\CLSID", "", text, rtMissingCLSID);
      return;
    }
    // Reads the extension's own default, since the walk opened that key just before. This must
    // stay ahead of any other OpenKey on the same object.
    if (StringDefault(*own, text) && !text.empty()) {
      Registry().SetRootKey(kClassesRoot);
      // An existing identifier is kept as a pair, for example ".txt=txtfile"; a missing one is
      // reported at the extension's key. An extension with no default text is neither collected
      // nor reported here.
      if (Registry().KeyExistsEx(text))
        associations.Add(name + "=" + text);
      else
        Report(stFileAssociations, kClassesRoot, key, "", text, rtMissingKey);
    }
    own->CloseKey();
    const std::string command = key + "\\shell\\command";
    if (FScan.IsEmpty(kClassesRoot, platform::ToWide(command), true))
      Report(stFileAssociations, kClassesRoot, command, "", "", rtNoData);
  });
}

void TFileAssociationsCheck::AssociationsSecondPass(TStringList& associations) {
  const std::unique_ptr<sysinfo::TRegistryEx> own = NewRegistry();
  own->SetRootKey(kClassesRoot);
  Registry().SetRootKey(kClassesRoot);
  // Puts "*" first among the identifiers, so the handlers and verbs registered for all files under
  // "\*" are checked along with the collected ones. The caller's list is changed by this.
  associations.Insert(0, "(All files)=*");
  // Each entry names its program identifier after its first "=", a key directly under the root.
  TStringList identifiers;
  for (const std::string& association : associations) {
    // The pair is cut at its first "=", so ".txt=txtfile" gives "txtfile" and the walk opens
    // "\txtfile".
    const size_t eq = association.find('=');
    identifiers.Add(eq == std::string::npos ? std::string() : association.substr(eq + 1));
  }
  WalkNames(*own, kSecondPass, identifiers, kTopLevel, 50, 50, [&](const TWalkEntry& entry) {
    const std::string& p = entry.Key;
    std::string text;
    if (own->OpenKey(p + "\\CLSID", false) && StringDefault(*own, text) && !text.empty() && !ClassUsable(text))
      Report(stFileAssociations, kClassesRoot, p + "\\CLSID", "", text, rtMissingCLSID);
    // Unlike the class walk of the custom controls scan, an empty icon text gives no finding here.
    if (own->OpenKey(p + "\\DefaultIcon", false) && StringDefault(*own, text) && !text.empty() && PathFails(text))
      Report(stFileAssociations, kClassesRoot, p + "\\DefaultIcon", "", text, rtMissingIconFile);
    AssociationVerbs(*own, p);
    for (const char* handlers : kHandlerKeys) AssociationHandlers(*own, p + handlers);
  });
}

// Expects own to have the classes root set and p to begin with a backslash. The verb names are
// copied out before the loop, because opening a verb's subkeys moves the object off the Shell key.
void TFileAssociationsCheck::AssociationVerbs(sysinfo::TRegistryEx& own, const std::string& p) {
  TStringList verbs;
  if (!own.OpenKey(p + "\\Shell", false)) return;
  own.GetKeyNames(verbs);
  for (const std::string& verb : verbs) {
    const std::string s = p + "\\Shell\\" + verb;
    std::string text;
    // The finding names the verb's key, not its Command subkey, and carries the command text as
    // its data.
    if (own.OpenKey(s + "\\Command", false) && StringDefault(own, text) && !text.empty() && PathFails(text))
      Report(stFileAssociations, kClassesRoot, s, "", text, rtContextMenu);
    if (own.OpenKey(s + "\\DropTarget", false)) {
      // The class identifier is a named value here, not the key's default, so its type is tested
      // before it is read as a string.
      const platform::TRegDataType t = own.GetDataType("CLSID");
      if (t == platform::rdString || t == platform::rdExpandString) {
        const std::string id = own.ReadString("CLSID");
        // Only registration counts for a drop target; the broken-identifier list is not consulted.
        if (!id.empty() && !ClassRegistered(id)) Report(stFileAssociations, kClassesRoot, s, "", id, rtContextMenu);
      }
    }
    Registry().SetRootKey(kClassesRoot);
    // Either subkey is enough to make a verb complete, so one with only a DropTarget is not
    // reported here.
    if (!Registry().KeyExistsEx(s + "\\Command") && !Registry().KeyExistsEx(s + "\\DropTarget"))
      Report(stFileAssociations, kClassesRoot, s, "", "", rtSubkeyCommand);
  }
}

// A handler can name its class in two ways: through its own key name in braces, or through the
// key's default value. Both forms end in the same ClassUsable test.
void TFileAssociationsCheck::AssociationHandlers(sysinfo::TRegistryEx& own, const std::string& h) {
  TStringList handlers;
  if (!own.OpenKey(h, false)) return;
  own.GetKeyNames(handlers);
  for (const std::string& x : handlers) {
    const std::string key = h + "\\" + x;
    if (Braced(x)) {
      // The key name is itself the identifier, so the default value is not read, and the finding's
      // data stays empty.
      if (!ClassUsable(x)) Report(stFileAssociations, kClassesRoot, key, "", "", rtMissingCLSID);
      continue;
    }
    std::string text;
    // A key that does not open or whose default is not a string is passed over; only a string
    // default that is present but empty gets the rtNeededByWindows finding below.
    if (!own.OpenKey(key, false) || !StringDefault(own, text)) continue;
    if (text.empty())
      Report(stFileAssociations, kClassesRoot, key, "", "", rtNeededByWindows);
    else if (!ClassUsable(text))
      Report(stFileAssociations, kClassesRoot, key, "", text, rtMissingCLSID);
  }
}

// Results depend on what FBrokenIds holds at this moment: after a custom controls scan that filled
// it, classes that are registered but broken are reported as well.
void TRegistryScan::ScanFileAssociations() { TFileAssociationsCheck(*this).ScanFileAssociations(); }

}  // namespace engine
