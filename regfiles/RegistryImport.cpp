// Import: registration text read line by line from a file or RegistryData and written into the registry.
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/text/Ascii.h"
#include "platform/text/Text.h"
#include "regfiles/HostSeams.h"
#include "regfiles/RegistryComponent.h"

namespace regfiles {

using platform::TStringList;

namespace {
// Turns registration text into registry writes, one line at a time. Apart from the header, a line
// is classified by its first non-blank character. A key line sets the root and opens a key on the
// shared FRegistry object, and a data line is split into name and data and written to the key open
// at that moment. The order of lines therefore matters, because a data line names no key of its
// own. The hex helpers throw on bad digits, and the import loop catches that for each data line.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void NotHex(const std::string& text) {
  throw platform::Exception("'" + text + "' is not a valid integer value");
}

// Unsigned hexadecimal up to FFFFFFFF, taken as that 32-bit pattern.
uint32_t ParseHex32(const std::string& text) {
  if (text.empty()) NotHex(text);
  uint64_t v = 0;
  for (const char c : text) {
    const int d = HexDigit(c);
    if (d < 0) NotHex(text);
    v = v * 16 + static_cast<uint64_t>(d);
    // Tested after each digit, so v is at most 36 bits wide here and cannot wrap, however long the
    // text is. Leading zeros pass, while 100000000 throws at its ninth digit.
    if (v > 0xFFFFFFFFull) NotHex(text);
  }
  return static_cast<uint32_t>(v);
}

// Pairs of hex digits with the commas gone; an odd last digit is dropped.
std::vector<uint8_t> ParseHexBytes(const std::string& data) {
  std::string digits;
  digits.reserve(data.size());
  for (const char c : data)
    if (c != ',') digits += c;
  // "01,02,f" leaves the digits 0102f, so count is 2 and the bytes are 1 and 2. Fewer than two
  // digits throw.
  const size_t count = digits.size() / 2;
  if (count == 0) NotHex(digits);
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) {
    const int hi = HexDigit(digits[2 * i]);
    const int lo = HexDigit(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) NotHex(digits.substr(2 * i, 2));
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return bytes;
}

}  // namespace

bool TIORegistryEx::ImportRegistry() { return _DoImportRegistryKey(FFileName, false); }

bool TIORegistryEx::ImportRegistry(const std::string& AFileName, bool AFlag) {
  return _DoImportRegistryKey(AFileName, AFlag);
}

// True means that the text was read, even if some data lines were skipped. Only data lines are
// guarded: an exception from loading the text or opening a key reaches the caller.
bool TIORegistryEx::_DoImportRegistryKey(const std::string& AFileName, bool /*AFlag*/) {
  if (FImportSource == eiFile && !platform::HostFileExists(AFileName)) {
    ShowMessageBox("File \"" + AFileName + "\" not found.");
    return false;
  }
  TStringList lines;
  if (FImportSource == eiProperty)
    lines.Assign(*FRegistryData);
  else
    lines.LoadFromFile(AFileName);

  for (const std::string& line : lines) {
    TRegLineKind kind;
    _WhatIsThisLine(line, kind);
    if (kind == rlkKEY) {
      _OpenReadKey(line);
    } else if (kind == rlkDATA) {
      try {
        _ExtractNameAndValue(line);
      } catch (const std::exception&) {
        // A line that cannot be converted or written is skipped; the rest still imports.
      }
    }
  }
  return true;
}

void TIORegistryEx::_WhatIsThisLine(const std::string& ALine, TRegLineKind& AKind) const {
  const std::string line = platform::TrimLeft(ALine);
  const struct {
    char First;
    TRegLineKind Kind;
  } kByFirst[] = {{FRootStart, rlkKEY}, {FStringStartEndChar, rlkDATA}, {';', rlkCOMMENT}};

  AKind = rlkUNKNOWN;
  // The header must match as a whole line once leading blanks are gone, and it is tested before
  // the first-character table.
  if (line == FRegHeader) {
    AKind = rlkHEADER;
    return;
  }
  if (line.empty()) return;
  for (const auto& k : kByFirst)
    if (line[0] == k.First) {
      AKind = k.Kind;
      return;
    }
}

// The first and last characters are dropped as the brackets. With a backslash as delimiter,
// [ROOT\A\B] gives root ROOT and path A\B; without a delimiter the whole inner text is the path
// and the root name is empty.
bool TIORegistryEx::_OpenReadKey(const std::string& AKeyLine) {
  const std::string inner = AKeyLine.size() >= 2 ? AKeyLine.substr(1, AKeyLine.size() - 2) : std::string();
  const size_t delim = inner.find(FKeyLevelDelim);
  const std::string rootName = delim == std::string::npos ? std::string() : inner.substr(0, delim);
  const std::string keyPath = delim == std::string::npos ? inner : inner.substr(delim + 1);

  FRegistry->SetRootKey(_GetHKEYKey(rootName));
  FRegistry->CloseKey();
  if (keyPath.empty()) {
    // The root itself: its values can be written, but it is no key of its own to report as opened.
    FRegistry->OpenKey(keyPath, true);
    return false;
  }
  return FRegistry->OpenKey(keyPath, true);
}

void TIORegistryEx::_ExtractNameAndValue(const std::string& ADataLine) {
  std::string line;
  line.reserve(ADataLine.size());
  for (const char c : ADataLine)
    if (c != FStringStartEndChar) line += c;

  // The quotes are gone by now, so the first delimiter splits the line even if it stood inside a
  // quoted name.
  const size_t delim = line.find(FDataNameValueDelim);
  const std::string name = delim == std::string::npos ? std::string() : line.substr(0, delim);
  std::string data = delim == std::string::npos ? line : line.substr(delim + 1);

  if (platform::HasMarkPrefix(data, FBinaryPrefix)) {
    const std::vector<uint8_t> bytes = ParseHexBytes(data.substr(FBinaryPrefix.size()));
    FRegistry->WriteBinaryData(name, bytes.data(), static_cast<int32_t>(bytes.size()));
  } else if (platform::HasMarkPrefix(data, FHexIntPrefix)) {
    // The cast keeps the bit pattern: FFFFFFFF is written as -1.
    FRegistry->WriteInteger(name, static_cast<int32_t>(ParseHex32(data.substr(FHexIntPrefix.size()))));
  } else {
    FRegistry->WriteString(name, data);
  }
}

}  // namespace regfiles
