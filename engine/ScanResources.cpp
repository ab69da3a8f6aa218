// The scan resources: construction and reloading, the built-in lists, unpacking the files and loading the
// unwanted-software database.
#include "engine/ScanResources.h"

#include <algorithm>
#include <exception>

#include "platform/io/HostFiles.h"

namespace engine {

namespace {
// Keys whose content other categories judge with their own rules, left out of the files-and-folders walk.
const char* const kExcludesFF[] = {
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\CLASSES)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\fonts)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\Help)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\Html Help)",
    R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall)",
    R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\VxD)",
    R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\VirtualDeviceDrivers)",
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts)",
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU)",
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)",
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)",
    R"(HKEY_CURRENT_USER\AppEvents\Schemes\Apps)",
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\MenuOrder\Start Menu2\Programs)",
    R"(HKEY_LOCAL_MACHINE\SYSTEM)",
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run)",
    R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Run)",
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\ShellNoRoam\MUICache)",
};

// The same keys in the 32-bit view of a 64-bit system.
const char* const kExcludesFF64[] = {
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\CLASSES)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\App Paths)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\fonts)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\Help)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\Html Help)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\SharedDLLs)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall)",
    R"(HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Run)",
};

template <size_t N>
void Fill(platform::TStringList& list, const char* const (&entries)[N]) {
  list.Clear();
  for (const char* e : entries) list.Add(e);
}

// The 1-based line of a byte offset, for parse errors.
int LineOf(const std::string& text, ptrdiff_t offset) {
  const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}
}  // namespace

TScanResources::TScanResources(const std::string& excludesFile, const std::string& spywareFile)
    : TScanResources(excludesFile, spywareFile, nullptr) {}

TScanResources::TScanResources(const std::string& excludesFile, const std::string& spywareFile, TDecodeHook decodeHook)
    : FExcludesFile(excludesFile),
      FSpywareFile(spywareFile),
      FDecodeHook(decodeHook),
      FExcludes(std::make_unique<platform::TStringList>()),
      FExcludesFF(std::make_unique<platform::TStringList>()),
      FExcludesFF64(std::make_unique<platform::TStringList>()),
      FSpywareXml(std::make_unique<pugi::xml_document>()) {
  RestoringDefault();
}

TScanResources::~TScanResources() = default;

void TScanResources::IniExcludes(const std::string& path) {
  if (!platform::HostFileExists(path)) return;
  FExcludes->Clear();
  LoadExcludes(path, *FExcludes);
}

void TScanResources::IniExcludesFF() { Fill(*FExcludesFF, kExcludesFF); }

void TScanResources::IniExcludesFF64() { Fill(*FExcludesFF64, kExcludesFF64); }

void TScanResources::IniSpywareXml(const std::string& path) {
  if (!platform::HostFileExists(path)) return;
  FSpywareXml->reset();
  LosdSpywareXml(path, *FSpywareXml);
}

void TScanResources::RestoringDefault() {
  FLoadErrors.clear();
  IniExcludes(FExcludesFile);
  IniExcludesFF();
  IniExcludesFF64();
  IniSpywareXml(FSpywareFile);
}

bool TScanResources::DecryptionFile(const std::string& path, platform::TMemoryStream& output) {
  try {
    UnpackResourceFile(path, FDecodeHook, FMaxInflatedSize, output);
    return true;
  } catch (const std::exception& e) {
    // The platform's errors name the file already; a host's decode routine may not.
    const std::string what = e.what();
    FLoadErrors.push_back(what.rfind(path, 0) == 0 ? what : path + ": " + what);
  } catch (...) {
    FLoadErrors.push_back(path + ": the decode routine failed");
  }
  return false;
}

void TScanResources::CompressionStream(platform::TMemoryStream& input, platform::TMemoryStream& output) {
  InflateStream(input, output, FMaxInflatedSize, "zlib stream");
}

void TScanResources::LosdSpywareXml(const std::string& path, pugi::xml_document& document) {
  platform::TMemoryStream content;
  if (!DecryptionFile(path, content)) return;
  // pugixml resolves no external entity and reads no DTD: a DOCTYPE is skipped, other entity references
  // stay as text. Whitespace-only text of an element is kept, as it was written.
  pugi::xml_document parsed;
  const std::string& text = content.Bytes();
  const pugi::xml_parse_result r =
      parsed.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!r) {
    FLoadErrors.push_back(path + ":" + std::to_string(LineOf(text, r.offset)) + ": " + r.description() +
                          " (in the unpacked XML)");
    return;
  }
  document = std::move(parsed);
}

}  // namespace engine
