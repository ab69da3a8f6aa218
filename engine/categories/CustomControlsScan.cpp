// Custom controls scan: COM classes, type libraries and interfaces whose registration points at nothing.
#include <cctype>

#include "engine/categories/CategoryCheck.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

using platform::TStringList;

namespace {
constexpr uint32_t kClassesRoot = 0x80000000u;

enum TWalkKind : uint8_t { wkClass, wkTypeLibrary, wkInterface };

struct TWalk {
  TWalkKind Kind;
  const char* KeyPath;
  int32_t Base, Span;
  const char* TypeLibPrefix;
  const char* ClassPrefix;
};

constexpr TWalk kWalks32[] = {
    {wkClass, "\\CLSID", 0, 33, "", ""},
    {wkTypeLibrary, "\\TypeLib", 33, 33, "", ""},
    {wkInterface, "\\Interface", 66, 34, "\\Typelib\\", "\\CLSID\\"},
};
constexpr TWalk kWalks64[] = {
    {wkClass, "\\CLSID", 0, 16, "", ""},
    {wkClass, "\\Wow6432Node\\CLSID", 16, 16, "", ""},
    {wkTypeLibrary, "\\TypeLib", 32, 16, "", ""},
    {wkTypeLibrary, "\\Wow6432Node\\TypeLib", 48, 16, "", ""},
    {wkInterface, "\\Interface", 64, 16, "\\Typelib\\", "\\CLSID\\"},
    {wkInterface, "\\Wow6432Node\\Interface", 80, 20, "\\Wow6432Node\\Typelib\\", "\\Wow6432Node\\CLSID\\"},
};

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
  void ClassWalk(uint32_t rootKey, const std::string& keyPath, int32_t base, int32_t span);
  void TypeLibraryWalk(uint32_t rootKey, const std::string& keyPath, int32_t base, int32_t span);
  void InterfaceWalk(uint32_t rootKey, const std::string& keyPath, int32_t base, int32_t span,
                     const std::string& typeLibPrefix, const std::string& classPrefix);
};
}  // namespace

void TCustomControlsCheck::ScanCustomControls() {
  const bool win64 = SystemInfo().IsWin64();
  const TWalk* walks = win64 ? kWalks64 : kWalks32;
  const size_t count = win64 ? std::size(kWalks64) : std::size(kWalks32);
  for (size_t w = 0; w < count; ++w) {
    if (Aborted()) return;
    const TWalk& walk = walks[w];
    switch (walk.Kind) {
      case wkClass:
        ClassWalk(kClassesRoot, walk.KeyPath, walk.Base, walk.Span);
        break;
      case wkTypeLibrary:
        TypeLibraryWalk(kClassesRoot, walk.KeyPath, walk.Base, walk.Span);
        break;
      case wkInterface:
        InterfaceWalk(kClassesRoot, walk.KeyPath, walk.Base, walk.Span, walk.TypeLibPrefix, walk.ClassPrefix);
        break;
    }
  }
}

void TCustomControlsCheck::ClassWalk(uint32_t rootKey, const std::string& p, int32_t base, int32_t span) {
  sysinfo::TRegistryEx& reg = Registry();
  const platform::TStringList classes = SubkeyNamesOf(reg, rootKey, p);
  const int32_t n = classes.Count();
  for (int32_t i = 0; i < n; ++i) {
    if (Aborted()) return;
    const std::string& id = classes[i];
    const std::string classKey = p + "\\" + id;
    if (!reg.OpenKey(classKey, false)) continue;
    RaiseProgress(stCustomControls, i, n, base, span, EntryText(p, id));

    std::string text;
    const std::string iconKey = classKey + "\\DefaultIcon";
    if (reg.OpenKey(iconKey, false) && StringDefault(reg, text)) {
      if (text.empty())
        Report(stCustomControls, rootKey, iconKey, "", "", rtNoData);
      else if (PathFails(text))
        Report(stCustomControls, rootKey, iconKey, "", text, rtMissingIconFile);
    }

    for (const TServer& server : kServers) {
      if (!reg.OpenKey(classKey + server.SubKey, false) || !StringDefault(reg, text)) continue;
      TStringList names;
      ValueNames(reg, names);
      const bool hasSubKeys = reg.HasSubKeys();
      if (!text.empty()) {
        if (PathFails(text)) {
          AddBrokenId(id);
          Report(stCustomControls, rootKey, classKey, "", text, server.Reason);
        }
      } else if (!hasSubKeys && names.Empty()) {
        AddBrokenId(id);
        Report(stCustomControls, rootKey, classKey, "", "", rtNoData);
      }
    }
  }
}

void TCustomControlsCheck::TypeLibraryWalk(uint32_t rootKey, const std::string& p, int32_t base, int32_t span) {
  sysinfo::TRegistryEx& reg = Registry();
  const TStringList libraries = SubkeyNamesOf(reg, rootKey, p);
  const int32_t n = libraries.Count();
  for (int32_t i = 0; i < n; ++i) {
    if (Aborted()) return;
    const std::string& lib = libraries[i];
    const std::string libKey = p + "\\" + lib;
    if (!reg.OpenKey(libKey, false)) continue;
    RaiseProgress(stCustomControls, i, n, base, span, EntryText(p, lib));
    TStringList versions;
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
          if (PathFails(text)) Report(stCustomControls, rootKey, helpKey, "", text, rtKeyMissingFolder);
        } else if (!hasSubKeys && names.Count() <= 1) {
          Report(stCustomControls, rootKey, helpKey, "", "", rtNoData);
        }
      }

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
          if (!reg.OpenKey(platformKey, false) || !StringDefault(reg, text)) continue;
          TStringList names;
          ValueNames(reg, names);
          const bool hasSubKeys = reg.HasSubKeys();
          if (!text.empty()) {
            if (PathFails(text)) {
              Report(stCustomControls, rootKey, platformKey, "", text, rtKeyMissingFile);
              ++failed;
            }
          } else if (!hasSubKeys && names.Count() <= 1) {
            Report(stCustomControls, rootKey, platformKey, "", "", rtNoData);
            ++failed;
          }
        }
        if (failed == platforms.Count()) {
          Report(stCustomControls, rootKey, versionKey, "", "", rtNoData);
          ++brokenLanguages;
        }
      }
    }
    if (brokenLanguages == versions.Count()) {
      AddBrokenId(lib);
      Report(stCustomControls, rootKey, libKey, "", "", rtAssociatedTypeLibrary);
    }
  }
}

void TCustomControlsCheck::InterfaceWalk(uint32_t rootKey, const std::string& p, int32_t base, int32_t span,
                                         const std::string& typeLibPrefix, const std::string& classPrefix) {
  const std::unique_ptr<sysinfo::TRegistryEx> own = NewRegistry();
  own->SetRootKey(rootKey);
  sysinfo::TRegistryEx& reg = Registry();
  const TStringList interfaces = SubkeyNamesOf(reg, rootKey, p);
  const int32_t n = interfaces.Count();
  // A reference is broken when what it names is not registered or was itself found broken.
  auto broken = [&](const std::string& prefix, const std::string& id) {
    return !own->KeyExistsEx(prefix + id) || BrokenIdListed(id);
  };
  for (int32_t i = 0; i < n; ++i) {
    if (Aborted()) return;
    const std::string& id = interfaces[i];
    const std::string interfaceKey = p + "\\" + id;
    if (!reg.OpenKey(interfaceKey, false)) continue;
    RaiseProgress(stCustomControls, i, n, base, span, EntryText(p, id));
    std::string text;
    if (reg.OpenKey(interfaceKey + "\\TypeLib", false) && StringDefault(reg, text) && !text.empty() &&
        broken(typeLibPrefix, text))
      Report(stCustomControls, rootKey, interfaceKey, "", text, rtMissingTypeLibrary);
    for (const char* stub : kProxyStubs) {
      const std::string stubKey = interfaceKey + stub;
      if (reg.OpenKey(stubKey, false) && StringDefault(reg, text) && !text.empty() && broken(classPrefix, text))
        Report(stCustomControls, rootKey, stubKey, "", text, rtMissingCLSID);
    }
  }
}

void TRegistryScan::ScanCustomControls() { TCustomControlsCheck(*this).ScanCustomControls(); }

}  // namespace engine
