// Custom controls scan: COM classes, type libraries and interfaces whose registration points at nothing.
#include <cctype>

#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

using platform::TStringList;

namespace {
// Walks classes, then type libraries, then interfaces under the classes root and reports those
// whose files, folders or references are missing. Classes and libraries found broken leave their
// identifiers in the scan's FBrokenIds, and the interface walk counts a reference to one of them
// as broken although its key still exists. The order of the rows in kWalks therefore matters. The
// run's registry object does the walking and reading, while a second one tests the interface
// references.
constexpr uint32_t kClassesRoot = platform::HKEY_CLASSES_ROOT;

enum TWalkKind : uint8_t { wkClass, wkTypeLibrary, wkInterface };

struct TWalk {
  // ForEachWalk detects this column by its name; under another name the rows would still compile
  // but run on every system.
  TWin64 Win64;
  TWalkKind Kind;
  const char* KeyPath;
  // Each row starts where the one before it in its view ends, and the last ends at 100: 66 + 34
  // for the first three rows, 80 + 20 for the others. A new row means sharing the spans out again.
  int32_t Base, Span;
  // The prefixes are put before an identifier to form the key an interface refers to. Only
  // interface rows read them, and the Wow6432Node row keeps its references within the Wow6432Node
  // branch.
  const char* TypeLibPrefix;
  const char* ClassPrefix;
};

// The class and type library walks of a run finish before its interface walks read what they found broken.
constexpr TWalk kWalks[] = {
    {TWin64::Off, wkClass, "\\CLSID", 0, 33, "", ""},
    {TWin64::Off, wkTypeLibrary, "\\TypeLib", 33, 33, "", ""},
    {TWin64::Off, wkInterface, "\\Interface", 66, 34, "\\Typelib\\", "\\CLSID\\"},
    {TWin64::On, wkClass, "\\CLSID", 0, 16, "", ""},
    {TWin64::On, wkClass, "\\Wow6432Node\\CLSID", 16, 16, "", ""},
    {TWin64::On, wkTypeLibrary, "\\TypeLib", 32, 16, "", ""},
    {TWin64::On, wkTypeLibrary, "\\Wow6432Node\\TypeLib", 48, 16, "", ""},
    {TWin64::On, wkInterface, "\\Interface", 64, 16, "\\Typelib\\", "\\CLSID\\"},
    {TWin64::On, wkInterface, "\\Wow6432Node\\Interface", 80, 20, "\\Wow6432Node\\Typelib\\", "\\Wow6432Node\\CLSID\\"},
};

// Every walk of this category reads an entry once its key has opened.
constexpr TWalkShape kShape{stCustomControls, TListing::Subkeys, TEntryKey::BeforeProgress};

struct TServer {
  const char* SubKey;
  TReasonType Reason;
};
constexpr TServer kServers[] = {{"\\InprocServer", rtMissingInprocServer},
                                {"\\InprocServer32", rtMissingInprocServer},
                                {"\\LocalServer", rtMissingLocalServer32},
                                {"\\LocalServer32", rtMissingLocalServer32}};

constexpr const char* kProxyStubs[] = {"\\ProxyStubClsid", "\\ProxyStubClsid32"};

// A language entry's name is a number (0, 409); names such as HELPDIR are not.
bool IsInteger(const std::string& s) {
  // Steps over one sign, so "-" alone leaves no digits and is refused below, as is an empty name.
  size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// The class, type library and interface walks; the first two fill the broken-identifier list the last reads.
class TCustomControlsCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanCustomControls();

 private:
  void ClassEntry(const TWalkEntry& entry);
  void TypeLibraryEntry(const TWalkEntry& entry);
  // own serves the existence tests of the references the interface names.
  void InterfaceEntry(const TWalkEntry& entry, const TWalk& walk, sysinfo::TRegistryEx& own);
};
}  // namespace

void TCustomControlsCheck::ScanCustomControls() {
  ForEachWalk(kWalks, [&](const TWalk& walk) {
    switch (walk.Kind) {
      case wkClass:
        Walk(Registry(), kShape, kClassesRoot, walk.KeyPath, walk.Base, walk.Span,
             [&](const TWalkEntry& entry) { ClassEntry(entry); });
        break;
      case wkTypeLibrary:
        Walk(Registry(), kShape, kClassesRoot, walk.KeyPath, walk.Base, walk.Span,
             [&](const TWalkEntry& entry) { TypeLibraryEntry(entry); });
        break;
      case wkInterface: {
        const std::unique_ptr<sysinfo::TRegistryEx> own = NewRegistry();
        // InterfaceEntry never sets a root on this object, so it has to be set before the walk
        // starts.
        own->SetRootKey(kClassesRoot);
        Walk(Registry(), kShape, kClassesRoot, walk.KeyPath, walk.Base, walk.Span,
             [&](const TWalkEntry& entry) { InterfaceEntry(entry, walk, *own); });
        break;
      }
    }
  });
}

// The walk has opened the class key, but each step here opens its own key by full path on the same
// object, so no step depends on what the one before it left open. A missing subkey or a default
// that is not a string gives no finding.
void TCustomControlsCheck::ClassEntry(const TWalkEntry& entry) {
  sysinfo::TRegistryEx& reg = Registry();
  const std::string& id = entry.Name;
  const std::string& classKey = entry.Key;
  std::string text;
  const std::string iconKey = classKey + "\\DefaultIcon";
  // A broken icon is reported but does not put the class on the broken-identifier list; only the
  // server checks below do that.
  if (reg.OpenKey(iconKey, false) && StringDefault(reg, text)) {
    if (text.empty())
      Report(stCustomControls, kClassesRoot, iconKey, "", "", rtNoData);
    else if (PathFails(text))
      Report(stCustomControls, kClassesRoot, iconKey, "", text, rtMissingIconFile);
  }

  for (const TServer& server : kServers) {
    if (!reg.OpenKey(classKey + server.SubKey, false) || !StringDefault(reg, text)) continue;
    TStringList names;
    // Reads the server key just opened, so this and HasSubKeys must come before the next OpenKey
    // on the object.
    ValueNames(reg, names);
    const bool hasSubKeys = reg.HasSubKeys();
    if (!text.empty()) {
      if (PathFails(text)) {
        // Recorded for the interface walks and the file associations scan. A class with several
        // failing servers is added once for each, which the substring search in BrokenIdListed
        // tolerates. The finding names the class key, not the server subkey.
        AddBrokenId(id);
        Report(stCustomControls, kClassesRoot, classKey, "", text, server.Reason);
      }
    } else if (!hasSubKeys && names.Empty()) {
      // An empty default counts only when the server key holds nothing else. ValueNames has
      // dropped a lone default, so a key that also has a ThreadingModel value, for example, is
      // left alone.
      AddBrokenId(id);
      Report(stCustomControls, kClassesRoot, classKey, "", "", rtNoData);
    }
  }
}

// Goes down from library to version, language and platform, as in "\TypeLib\<id>\1.0\0\win32",
// where the platform key's default names the library file. Failures are counted on the way back
// up, so one good platform keeps its language from being counted as broken.
void TCustomControlsCheck::TypeLibraryEntry(const TWalkEntry& entry) {
  sysinfo::TRegistryEx& reg = Registry();
  const std::string& libKey = entry.Key;
  TStringList versions;
  // Lists the versions from the library key the walk has opened, so it must run before any OpenKey
  // below moves the object to another key.
  reg.GetKeyNames(versions);
  int32_t brokenLanguages = 0;

  for (const std::string& version : versions) {
    const std::string versionKey = libKey + "\\" + version;
    std::string text;
    const std::string helpKey = versionKey + "\\HELPDIR";
    if (reg.OpenKey(helpKey, false) && StringDefault(reg, text)) {
      TStringList names;
      ValueNames(reg, names);
      const bool hasSubKeys = reg.HasSubKeys();
      if (!text.empty()) {
        // A missing help folder is reported on its own and has no part in the count that decides
        // whether the library is broken.
        if (PathFails(text)) Report(stCustomControls, kClassesRoot, helpKey, "", text, rtKeyMissingFolder);
      } else if (!hasSubKeys && names.Count() <= 1) {
        Report(stCustomControls, kClassesRoot, helpKey, "", "", rtNoData);
      }
    }

    // The HELPDIR check has moved the object away, so the version key is opened again before its
    // languages are listed.
    if (!reg.OpenKey(versionKey, false)) continue;
    TStringList languages;
    reg.GetKeyNames(languages);
    for (const std::string& language : languages) {
      if (!IsInteger(language)) continue;
      const std::string languageKey = versionKey + "\\" + language;
      if (!reg.OpenKey(languageKey, false)) continue;
      TStringList platforms;
      reg.GetKeyNames(platforms);
      int32_t failed = 0;
      for (const std::string& platformName : platforms) {
        const std::string platformKey = languageKey + "\\" + platformName;
        // A platform that does not open or has no string default is passed over without counting
        // as failed, so the language cannot reach the full count below.
        if (!reg.OpenKey(platformKey, false) || !StringDefault(reg, text)) continue;
        TStringList names;
        ValueNames(reg, names);
        const bool hasSubKeys = reg.HasSubKeys();
        if (!text.empty()) {
          if (PathFails(text)) {
            Report(stCustomControls, kClassesRoot, platformKey, "", text, rtKeyMissingFile);
            ++failed;
          }
        } else if (!hasSubKeys && names.Count() <= 1) {
          Report(stCustomControls, kClassesRoot, platformKey, "", "", rtNoData);
          ++failed;
        }
      }
      // With win32 and win64 both failing, 2 equals 2 and the version is reported; with only one
      // failing it is not. A language key without platforms also meets the test, 0 against 0.
      if (failed == platforms.Count()) {
        Report(stCustomControls, kClassesRoot, versionKey, "", "", rtNoData);
        ++brokenLanguages;
      }
    }
  }
  if (brokenLanguages == versions.Count()) {
    // From here on an interface that names this library is reported even though the library's key
    // is still registered.
    AddBrokenId(entry.Name);
    Report(stCustomControls, kClassesRoot, libKey, "", "", rtAssociatedTypeLibrary);
  }
}

void TCustomControlsCheck::InterfaceEntry(const TWalkEntry& entry, const TWalk& walk, sysinfo::TRegistryEx& own) {
  sysinfo::TRegistryEx& reg = Registry();
  const std::string& interfaceKey = entry.Key;
  // A reference is broken when what it names is not registered or was itself found broken.
  auto broken = [&](const char* prefix, const std::string& id) {
    // The registration test covers identifiers with no key at all; the list covers those whose key
    // exists but whose server or library files failed earlier in the run.
    return !own.KeyExistsEx(prefix + id) || BrokenIdListed(id);
  };
  std::string text;
  // The order of the tests matters: StringDefault fills text, and the empty test keeps the bare
  // prefix from being looked up as if it were a reference.
  if (reg.OpenKey(interfaceKey + "\\TypeLib", false) && StringDefault(reg, text) && !text.empty() &&
      broken(walk.TypeLibPrefix, text))
    Report(stCustomControls, kClassesRoot, interfaceKey, "", text, rtMissingTypeLibrary);
  for (const char* stub : kProxyStubs) {
    const std::string stubKey = interfaceKey + stub;
    if (reg.OpenKey(stubKey, false) && StringDefault(reg, text) && !text.empty() && broken(walk.ClassPrefix, text))
      Report(stCustomControls, kClassesRoot, stubKey, "", text, rtMissingCLSID);
  }
}

// The check object lives only for this call, but the identifiers it collects stay in the scan's
// FBrokenIds, where the file associations scan reads them.
void TRegistryScan::ScanCustomControls() { TCustomControlsCheck(*this).ScanCustomControls(); }

}  // namespace engine
