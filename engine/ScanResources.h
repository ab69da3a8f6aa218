// The scan resources a host hands to a scan: its exclusion list, the two built-in lists of keys the
// files-and-folders walk leaves out, and the unwanted-software database.
#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/ResourceFile.h"
#include "platform/com/Object.h"
#include "platform/io/MemoryStream.h"
#include "platform/text/StringList.h"

namespace engine {

class TScanResources : public platform::TObject {
 public:
  // Stores the paths and loads both files at once; a missing file leaves its list or document empty.
  TScanResources(const std::string& excludesFile, const std::string& spywareFile);
  TScanResources(const std::string& excludesFile, const std::string& spywareFile, TDecodeHook decodeHook);
  // No files: an empty exclusion list and document, and the built-in lists.
  TScanResources() : TScanResources(std::string(), std::string()) {}
  ~TScanResources() override;

  void IniExcludes(const std::string& path);
  void IniExcludesFF();
  void IniExcludesFF64();
  void IniSpywareXml(const std::string& path);
  // Reloads everything from the files given at construction.
  void RestoringDefault();

  // Unpacks one resource file into output, positioned at its start; false when it cannot be read or unpacked
  // (the reason goes to LoadErrors).
  bool DecryptionFile(const std::string& path, platform::TMemoryStream& output);
  // Inflates the zlib stream of input, from its start, onto the end of output; raises on corrupt data.
  void CompressionStream(platform::TMemoryStream& input, platform::TMemoryStream& output);
  // Appends the entries of an exclusion file to list; nothing when the file does not unpack.
  void LoadExcludes(const std::string& path, platform::TStringList& list);
  // Loads the database into document when the file unpacks and parses; else leaves document as it is.
  void LosdSpywareXml(const std::string& path, pugi::xml_document& document);

  platform::TStringList& Excludes() { return *FExcludes; }
  const platform::TStringList& Excludes() const { return *FExcludes; }
  void SetExcludes(const platform::TStringList& value) { FExcludes->Assign(value); }
  platform::TStringList& ExcludesFF() { return *FExcludesFF; }
  const platform::TStringList& ExcludesFF() const { return *FExcludesFF; }
  void SetExcludesFF(const platform::TStringList& value) { FExcludesFF->Assign(value); }
  platform::TStringList& ExcludesFF64() { return *FExcludesFF64; }
  const platform::TStringList& ExcludesFF64() const { return *FExcludesFF64; }
  void SetExcludesFF64(const platform::TStringList& value) { FExcludesFF64->Assign(value); }
  pugi::xml_document& SpywareXml() { return *FSpywareXml; }
  const pugi::xml_document& SpywareXml() const { return *FSpywareXml; }

  const std::string& ExcludesFile() const { return FExcludesFile; }
  const std::string& SpywareFile() const { return FSpywareFile; }
  TDecodeHook DecodeHook() const { return FDecodeHook; }

  // Inflating stops with failure past this many bytes, so a damaged file cannot exhaust memory. Applies to
  // later loads; RestoringDefault reloads.
  int64_t MaxInflatedSize() const { return FMaxInflatedSize; }
  void SetMaxInflatedSize(int64_t value) { FMaxInflatedSize = value; }

  // Why files did not unpack or parse since the last RestoringDefault ("file: corrupt zlib data ..."), so a
  // host can tell a damaged file from an empty one. Loading itself never raises.
  const std::vector<std::string>& LoadErrors() const { return FLoadErrors; }

 private:
  std::string FExcludesFile;
  std::string FSpywareFile;
  TDecodeHook FDecodeHook = nullptr;
  std::unique_ptr<platform::TStringList> FExcludes;
  std::unique_ptr<platform::TStringList> FExcludesFF;
  std::unique_ptr<platform::TStringList> FExcludesFF64;
  std::unique_ptr<pugi::xml_document> FSpywareXml;
  int64_t FMaxInflatedSize = kDefaultMaxInflatedSize;
  std::vector<std::string> FLoadErrors;
};

}  // namespace engine
