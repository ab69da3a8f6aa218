// Export: registry keys and their values written as "REGEDIT4" registration text to a file or RegistryData.
#include <cstring>
#include <deque>
#include <exception>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/io/ChunkedWriter.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/EnumerationFastPaths.h"
#include "platform/registry/RegApi.h"
#include "platform/text/Hex.h"
#include "regfiles/RegistryComponent.h"

namespace regfiles {

using platform::HKEY;
using platform::TStringList;

namespace {
constexpr const char* kExportHeader = "REGEDIT4";
// Two digits per byte with commas between (3 * count - 1 characters), written at out. Each group is copied
// as one four-byte word whose last byte the next group overwrites.
void WriteHexBytes(char* out, const uint8_t* bytes, size_t count) {
  using platform::THexCase;
  for (size_t i = 0; i + 1 < count; ++i, out += 3) std::memcpy(out, platform::HexPiece(bytes[i], THexCase::kUpper), 4);
  platform::PutHexByte(out, bytes[count - 1], THexCase::kUpper);
}

void AppendHex8(std::string& out, uint32_t v) {
  char digits[8];
  platform::PutHex32(digits, v, platform::THexCase::kUpper);
  out.append(digits, sizeof digits);
}

std::string WithoutLeadingBackslash(const std::string& path) {
  return !path.empty() && path[0] == '\\' ? path.substr(1) : path;
}

// A name that is one whole path component: opening it below its parent's handle reaches the key that
// opening the parent's path and the name from the root reaches.
bool OneComponent(std::string_view name) { return !name.empty() && name.find('\\') == std::string_view::npos; }

// A key path whose components are all present and none empty, so that the path of a subkey walks through it
// unchanged: the empty path of a root, or one optional leading backslash (a whole-root export) before
// components separated by single backslashes.
bool WholeComponents(std::string_view path) {
  if (path.empty()) return true;
  if (path[0] == '\\') path.remove_prefix(1);
  return !path.empty() && path.front() != '\\' && path.back() != '\\' && path.find("\\\\") == std::string_view::npos;
}
}  // namespace

// The lines of one export, in order: a file's text, gathered whole with CR LF after each line, or the lines
// of an empty string list, gathered in parts of a megabyte that the list takes when the export is done. A
// list that already holds lines has each new one appended as it comes, and taken out again when the export
// fails.
class TIORegistryEx::TExportLines {
 public:
  explicit TExportLines(TStringList* AList)
      : FList(AList), FKept(AList ? AList->Count() : 0), FAppend(AList && FKept > 0) {}
  // The lines written to a stream as they come, a megabyte at a time.
  explicit TExportLines(std::ostream& AStream) : FList(nullptr), FKept(0), FAppend(false), FStream(AStream) {}

  // Where the next line of ASize bytes is appended; Add ends it.
  std::string& Line(size_t ASize) {
    if (FAppend) {
      FLine = std::string();
      FLine.reserve(ASize);
      return FLine;
    }
    if (!FList) return FText;
    if (FParts.empty() || FParts.back().capacity() - FParts.back().size() < ASize) {
      FParts.emplace_back().reserve(std::max(kPartSize, ASize));
      FPartFirstLine = FLines.size();
    }
    FPartData = FParts.back().data();
    FLineStart = FParts.back().size();
    return FParts.back();
  }
  void Add() {
    if (FAppend) {
      FList->Add(std::move(FLine));
      return;
    }
    if (!FList) {
      FText += "\r\n";
      if (FStream && FStream->Offer(FText)) FText.clear();
      return;
    }
    const std::string& part = FParts.back();
    // A line longer than it was said to be moved its part: the lines already in it move with it.
    if (part.data() != FPartData)
      for (size_t i = FPartFirstLine; i < FLines.size(); ++i) {
        const auto offset = reinterpret_cast<uintptr_t>(FLines[i].data()) - reinterpret_cast<uintptr_t>(FPartData);
        FLines[i] = std::string_view(part.data() + offset, FLines[i].size());
      }
    FLines.emplace_back(part.data() + FLineStart, part.size() - FLineStart);
  }
  void Add(std::string ALine) {
    Line(ALine.size()) += ALine;
    Add();
  }

  // The list as it was before this export.
  void Discard() {
    if (FAppend)
      while (FList->Count() > FKept) FList->Delete(FList->Count() - 1);
  }
  // false, with the file's error in AError, when the file could not be written (the previous file then stays
  // as it was).
  bool Save(const std::string& AFileName, std::string& AError) {
    if (FAppend) return true;
    if (FStream) {
      FStream->Offer(FText, true);
      FText.clear();
      return true;
    }
    if (FList) {
      FList->SetLines(std::move(FParts), std::move(FLines));
      return true;
    }
    try {
      platform::WriteHostFile(AFileName, FText);
      return true;
    } catch (const std::exception& e) {
      AError = e.what();
      return false;
    }
  }

 private:
  static constexpr size_t kPartSize = platform::TChunkedWriter::kChunkSize;
  TStringList* FList;
  int FKept;
  bool FAppend;
  std::optional<platform::TChunkedWriter> FStream;
  std::string FText;
  std::string FLine;
  std::vector<std::string> FParts;
  std::vector<std::string_view> FLines;
  size_t FPartFirstLine = 0, FLineStart = 0;
  const char* FPartData = nullptr;
};

// Writes a key and its subtree in export order: the key, all its direct subkeys, then the subtree of each
// subkey in turn. One registry object (made from the system information, as the listing's are) reads
// everything; each subkey is opened once, below its parent's handle by its place in the enumeration, and
// read through it, with its own key line and values written before the subtrees below its siblings. A
// subkey whose path does not walk from its parent's (a name holding a backslash or empty, a key level
// delimiter other than the backslash) is opened by its whole path from the root instead, as listing it by
// its path does.
class TIORegistryEx::TExportWalk {
 public:
  TExportWalk(const TIORegistryEx& AOwner, platform::TRegistry& ARegistry, TExportLines& ALines,
              const std::string& ARootName)
      : FOwner(AOwner), FRegistry(ARegistry), FLines(ALines), FRootName(ARootName) {}
  // Closes whatever is still open, also when the walk stopped on an error.
  ~TExportWalk() {
    for (TLevel& level : FLevels) CloseAll(level);
    if (FTop != 0) platform::RegCloseKey(FTop);
    FRegistry.SetCurrentKey(0);
  }
  TExportWalk(const TExportWalk&) = delete;
  TExportWalk& operator=(const TExportWalk&) = delete;

  void Run(const std::string& AKeyPath, bool AIncludeSubKeys) {
    FIncludeSubKeys = AIncludeSubKeys;
    FPath = AKeyPath;
    FTop = OpenByPath();
    WriteKey(FTop);
    if (FTop != 0) WriteBelow(FTop, FOwner.FKeyLevelDelim == '\\' && WholeComponents(AKeyPath), 0);
  }

 private:
  struct TLevel {
    std::vector<std::string> Names;
    std::vector<HKEY> Keys;
  };

  HKEY OpenByPath() {
    FRegistry.SetCurrentKey(0);
    return FRegistry.GetKey(FPath);
  }

  void CloseAll(TLevel& ALevel) {
    for (HKEY& key : ALevel.Keys)
      if (key != 0) platform::RegCloseKey(std::exchange(key, 0));
    ALevel.Keys.clear();
  }

  // The empty line, the key line of FPath and the key's values in enumeration order.
  void WriteKey(HKEY AKey) {
    FLines.Add(std::string());
    FOwner.AppendKeyLine(FLines.Line(FOwner.KeyLineSize(FRootName, FPath, false)), FRootName, FPath, false);
    FLines.Add();
    if (AKey == 0) return;
    FRegistry.SetCurrentKey(AKey);
    uint32_t type = 0, size = 0;
    for (uint32_t i = 0; platform::ReadValueAt(FRegistry, i, FValueName, type, FData, size); ++i) {
      const TDataText data = FOwner.DataText(type, FData.data(), size);
      FOwner.AppendValueLine(FLines.Line(FOwner.ValueLineSize(FValueName, data)), FValueName, data);
      FLines.Add();
    }
  }

  // The subkeys of FPath's key (open as AKey), then their subtrees when subkeys are included. AWalks: the
  // path of a subkey reaches it from AKey's handle.
  void WriteBelow(HKEY AKey, bool AWalks, size_t ADepth) {
    if (FLevels.size() == ADepth) FLevels.emplace_back();
    TLevel& level = FLevels[ADepth];
    FRegistry.SetCurrentKey(AKey);
    const size_t count = FRegistry.GetKeyNames(level.Names);
    const size_t base = FPath.size();
    level.Keys.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
      const std::string& name = level.Names[i];
      SetPath(base, name);
      if (AWalks && OneComponent(name)) {
        FRegistry.SetCurrentKey(AKey);
        level.Keys[i] = platform::OpenSubkeyAt(FRegistry, static_cast<uint32_t>(i));
      } else {
        level.Keys[i] = OpenByPath();
      }
      WriteKey(level.Keys[i]);
    }
    if (FIncludeSubKeys)
      for (size_t i = 0; i < count; ++i) {
        if (level.Keys[i] == 0) continue;
        SetPath(base, level.Names[i]);
        WriteBelow(level.Keys[i], AWalks && OneComponent(level.Names[i]), ADepth + 1);
      }
    CloseAll(level);
    FPath.resize(base);
  }

  void SetPath(size_t ABase, const std::string& AName) {
    FPath.resize(ABase);
    FPath += FOwner.FKeyLevelDelim;
    FPath += AName;
  }

  const TIORegistryEx& FOwner;
  platform::TRegistry& FRegistry;
  TExportLines& FLines;
  const std::string& FRootName;
  bool FIncludeSubKeys = true;
  HKEY FTop = 0;
  std::string FPath;
  std::string FValueName;
  std::vector<uint8_t> FData;
  // One per depth below the top, kept for their room; a deque, so that growing it leaves levels in place.
  std::deque<TLevel> FLevels;
};

bool TIORegistryEx::ExportRegistry() {
  return _DoExportRegistryKey(_ExtractRootKey(FRootKey), FKeyToGet, FFileName, FIncludeSubKeys);
}

bool TIORegistryEx::ExportRegistry(const std::string& ARootName, const std::string& AKeyPath) {
  return _DoExportRegistryKey(ARootName, AKeyPath, FFileName, FIncludeSubKeys);
}

bool TIORegistryEx::ExportRegistry(const std::string& ARootName, const std::string& AKeyPath,
                                   const std::string& AFileName, bool AIncludeSubKeys) {
  return _DoExportRegistryKey(ARootName, AKeyPath, AFileName, AIncludeSubKeys);
}

bool TIORegistryEx::ExportRegistryTo(std::ostream& out, const std::string& ARootName, const std::string& AKeyPath,
                                     bool AIncludeSubKeys) {
  return _DoExportRegistryKey(ARootName, AKeyPath, std::string(), AIncludeSubKeys, &out);
}

std::string TIORegistryEx::NoSuchKey(const std::string& ARootName, const std::string& AKeyPath) const {
  return ARootName + FKeyLevelDelim + AKeyPath + ": no such key";
}

std::string TIORegistryEx::ChooseExportRoot(const std::string& ARootName) {
  if (ARootName.empty()) return _GetHKEYKeyAsString(FRegistry->RootKey());
  FRegistry->SetRootKey(_GetHKEYKey(ARootName));
  return ARootName;
}

bool TIORegistryEx::ExportsToRegistryData(const std::string& AFileName) const {
  return AFileName.empty() || FExportDestination == eiProperty;
}

size_t TIORegistryEx::KeyLineSize(const std::string& ARootName, std::string_view AKeyPath, bool AAlwaysDelim) const {
  return ARootName.size() + AKeyPath.size() + 2 + (HasKeyLevelDelim(AKeyPath, AAlwaysDelim) ? 1 : 0);
}

bool TIORegistryEx::HasKeyLevelDelim(std::string_view AKeyPath, bool AAlwaysDelim) {
  // A whole-root export lists its subkeys with a leading backslash, which then stands for the delimiter.
  return AAlwaysDelim || AKeyPath.empty() || AKeyPath[0] != '\\';
}

void TIORegistryEx::AppendKeyLine(std::string& ALine, const std::string& ARootName, std::string_view AKeyPath,
                                  bool AAlwaysDelim) const {
  ALine += FRootStart;
  ALine += ARootName;
  if (HasKeyLevelDelim(AKeyPath, AAlwaysDelim)) ALine += FKeyLevelDelim;
  ALine += AKeyPath;
  ALine += FRootEnd;
}

// What the typed reads give: a string up to its terminator, an integer from its first four bytes (shorter
// data is a read error, so no text), binary data of any length above zero; nothing for other types.
TIORegistryEx::TDataText TIORegistryEx::DataText(uint32_t AType, const uint8_t* AData, size_t ASize) const {
  switch (AType) {
    case platform::REG_SZ:
    case platform::REG_EXPAND_SZ: {
      const void* nul = ASize ? std::memchr(AData, 0, ASize) : nullptr;
      const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - AData) : ASize;
      return {TDataText::dtString, AData, length, length + 2};
    }
    case platform::REG_DWORD:
      if (ASize < 4) break;
      return {TDataText::dtInteger, AData, 4, FHexIntPrefix.size() + 8};
    case platform::REG_BINARY:
      if (ASize == 0) break;
      return {TDataText::dtBinary, AData, ASize, FBinaryPrefix.size() + ASize * 3 - 1};
    default:
      break;
  }
  return {};
}

void TIORegistryEx::AppendDataText(std::string& ALine, const TDataText& AData) const {
  switch (AData.Kind) {
    case TDataText::dtString:
      ALine += FStringStartEndChar;
      ALine.append(reinterpret_cast<const char*>(AData.Data), AData.Length);
      ALine += FStringStartEndChar;
      return;
    case TDataText::dtInteger: {
      uint32_t v;
      std::memcpy(&v, AData.Data, sizeof v);
      ALine += FHexIntPrefix;
      AppendHex8(ALine, v);
      return;
    }
    case TDataText::dtBinary: {
      ALine += FBinaryPrefix;
      const size_t at = ALine.size();
      ALine.resize(at + AData.Length * 3 - 1);
      WriteHexBytes(ALine.data() + at, AData.Data, AData.Length);
      return;
    }
    case TDataText::dtNone:
      return;
  }
}

size_t TIORegistryEx::ValueLineSize(std::string_view AValueName, const TDataText& AData) {
  return AValueName.size() + 3 + AData.Size;
}

void TIORegistryEx::AppendValueLine(std::string& ALine, std::string_view AValueName, const TDataText& AData) const {
  ALine += FStringStartEndChar;
  ALine += AValueName;
  ALine += FStringStartEndChar;
  ALine += FDataNameValueDelim;
  AppendDataText(ALine, AData);
}

bool TIORegistryEx::_DoExportRegistryKey(const std::string& ARootName, const std::string& AKeyPath,
                                         const std::string& AFileName, bool AIncludeSubKeys, std::ostream* AStream) {
  FLastError.clear();
  const std::string keyPath = WithoutLeadingBackslash(AKeyPath);
  const std::string rootName = ChooseExportRoot(ARootName);
  if (!FRegistry->OpenKey(keyPath, false)) {
    FLastError = NoSuchKey(rootName, keyPath);
    return false;
  }

  TExportLines lines =
      AStream ? TExportLines(*AStream) : TExportLines(ExportsToRegistryData(AFileName) ? FRegistryData.get() : nullptr);
  if (!AStream && FExportDestination == eiFile) lines.Add(kExportHeader);
  bool result = false;
  try {
    sysinfo::TRegistryEx reg(FSystemInfo->RegAccess(), FSystemInfo->IsWin64());
    reg.SetRootKey(FRegistry->RootKey());
    TExportWalk(*this, reg, lines, rootName).Run(FRegistry->CurrentPath(), AIncludeSubKeys);
    result = true;
  } catch (const std::exception& e) {
    // A failed listing reports failure and leaves RegistryData, or an existing file, as it was rather than
    // replace it with a header alone.
    FLastError = e.what();
    lines.Discard();
  }
  if (result) result = lines.Save(AFileName, FLastError);
  FRegistry->CloseKey();
  return result;
}

bool TIORegistryEx::_GetKeyList(const std::string& AKeyPath, TStringList& AList, bool AIncludeSubKeys, HKEY ARootKey) {
  try {
    sysinfo::TRegistryEx reg(FSystemInfo->RegAccess(), FSystemInfo->IsWin64());
    reg.SetRootKey(ARootKey);
    if (!reg.OpenKey(AKeyPath, false)) return true;
    TStringList names;
    reg.GetKeyNames(names);
    for (const std::string& name : names) AList.Add(AKeyPath + FKeyLevelDelim + name);
    if (AIncludeSubKeys && reg.HasSubKeys())
      for (const std::string& name : names)
        if (!_GetKeyList(AKeyPath + FKeyLevelDelim + name, AList, true, ARootKey)) return false;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TIORegistryEx::_GetValueNameList(const std::string& AKeyPath, TStringList& AList) {
  try {
    FRegistry->CloseKey();
    AList.Clear();
    if (FRegistry->OpenKey(AKeyPath, false)) FRegistry->GetValueNames(AList);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TIORegistryEx::_GetDataValue(const std::string& /*AKeyPath*/, const std::string& AValueName) {
  try {
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!FRegistry->GetDataRaw(AValueName, type, data)) return {};
    std::string text;
    AppendDataText(text, DataText(type, data.data(), data.size()));
    return text;
  } catch (const std::exception&) {
    return {};
  }
}

std::string TIORegistryEx::_WriteToDummyList(const std::string& AValueName, const std::string& AData) const {
  std::string line(1, FStringStartEndChar);
  line += AValueName;
  line += FStringStartEndChar;
  line += FDataNameValueDelim;
  line += AData;
  return line;
}

bool TIORegistryEx::ExportRegistry(const std::string& ARootName, const std::string& AKeyPath,
                                   const std::string& AValueName, const std::string& AFileName,
                                   bool /*AIncludeSubKeys*/) {
  FLastError.clear();
  const std::string keyPath = WithoutLeadingBackslash(AKeyPath);
  const std::string rootName = ChooseExportRoot(ARootName);
  // A key that does not open writes nothing, so an existing file is not replaced by a header alone.
  if (!FRegistry->OpenKey(keyPath, false)) {
    FLastError = NoSuchKey(rootName, keyPath);
    FRegistry->CloseKey();
    return false;
  }
  TExportLines lines(ExportsToRegistryData(AFileName) ? FRegistryData.get() : nullptr);
  if (FExportDestination == eiFile) lines.Add(kExportHeader);
  lines.Add(std::string());
  AppendKeyLine(lines.Line(KeyLineSize(rootName, keyPath, true)), rootName, keyPath, true);
  lines.Add();
  lines.Add(_WriteToDummyList(AValueName, _GetDataValue(keyPath, AValueName)));
  const bool result = lines.Save(AFileName, FLastError);
  FRegistry->CloseKey();
  return result;
}

}  // namespace regfiles
