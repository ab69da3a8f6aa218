// Exclusion files and the scanner's exclusion test.
#include "engine/Exclusions.h"

#include "engine/KeyPaths.h"
#include "engine/RegistryScanner.h"
#include "engine/ScanResources.h"
#include "platform/text/Text.h"

namespace engine {

void AddExcludeLines(std::string_view text, platform::TStringList& list) {
  platform::TStringList lines;
  lines.SetText(text);
  for (const std::string& line : lines) {
    const std::string entry = platform::Trim(line);
    if (entry.empty() || entry[0] == ';') continue;
    list.Add(platform::Trim(GetLeft("//", entry)));
  }
}

void TScanResources::LoadExcludes(const std::string& path, platform::TStringList& list) {
  platform::TMemoryStream content;
  if (DecryptionFile(path, content)) AddExcludeLines(content.Bytes(), list);
}

bool TRegistryScan::IsExclude(uint32_t rootKey, const std::u16string& keyName, const std::u16string& valueName,
                              const std::u16string& data) const {
  if (!FResources) return false;
  const std::string text = platform::LowerCase(RootKeyToString(rootKey) + platform::FromWide(keyName) + "\\" +
                                               platform::FromWide(valueName) + "\\" + platform::FromWide(data));
  for (const std::string& entry : FResources->Excludes())
    if (platform::Pos(platform::LowerCase(entry), text) > 0) return true;
  return false;
}

}  // namespace engine
