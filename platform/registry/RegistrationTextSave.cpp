// Saving the registry store as registration text, every type and name kept.
#include "platform/registry/RegistrationText.h"

#include <span>
#include <vector>

#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendEscaped(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\0': out += "\\0"; break;
      case '\r': out += "\\x0D"; break;
      case '\n': out += "\\x0A"; break;
      default: out += c;
    }
  }
}

// The text whose canonical encoding (plus `terminator` NULs) is exactly data, if there is one.
bool CleanText(std::span<const uint8_t> data, int terminator, bool allowNul, std::string& text) {
  if (data.size() % 2 != 0 || data.size() < static_cast<size_t>(2 * terminator)) return false;
  const size_t bodySize = data.size() - 2 * static_cast<size_t>(terminator);
  for (size_t k = bodySize; k < data.size(); ++k)
    if (data[k] != 0) return false;
  // Plain ASCII, the common case, encodes back to itself: no need for the round trip.
  text.clear();
  bool ascii = true;
  for (size_t k = 0; k < bodySize && ascii; k += 2) {
    ascii = data[k + 1] == 0 && data[k] < 0x80 && (allowNul || data[k] != 0);
    text += static_cast<char>(data[k]);
  }
  if (ascii) return true;
  const std::vector<uint8_t> body(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(bodySize));
  text = RegDataToCodePage(body);
  if (!allowNul && text.find('\0') != std::string::npos) return false;
  return CodePageToRegData(text) == body;
}

// The value's name and '=' and the list of bytes, continued with "\" and an indent after the comma that takes
// a line past 76 characters.
void AppendHex(std::string& out, size_t lineStart, std::span<const uint8_t> data) {
  for (size_t k = 0; k < data.size(); ++k) {
    out += kHexDigits[data[k] >> 4];
    out += kHexDigits[data[k] & 0x0F];
    if (k + 1 < data.size()) {
      out += ',';
      if (out.size() - lineStart > 76) {
        out += "\\\r\n  ";
        lineStart = out.size() - 2;
      }
    }
  }
  out += "\r\n";
}

void AppendName(std::string& out, const TRegValue& v) {
  if (v.Name.empty()) {
    out += '@';
    return;
  }
  out += '"';
  AppendEscaped(out, v.Name);
  out += '"';
}

void AppendValue(std::string& out, const TRegValue& v, std::string& text) {
  const size_t lineStart = out.size();
  AppendName(out, v);
  if (v.Type == REG_SZ && CleanText(v.Data, 1, false, text)) {
    out += "=\"";
  } else if (v.Type == REG_EXPAND_SZ && CleanText(v.Data, 1, false, text)) {
    out += "=str(2):\"";
  } else if (v.Type == REG_MULTI_SZ && CleanText(v.Data, 2, true, text)) {
    out += "=str(7):\"";
  } else if (v.Type == REG_DWORD && v.Data.size() == 4) {
    out += "=dword:";
    for (int k = 3; k >= 0; --k) {
      out += kHexDigits[v.Data[static_cast<size_t>(k)] >> 4];
      out += kHexDigits[v.Data[static_cast<size_t>(k)] & 0x0F];
    }
    out += "\r\n";
    return;
  } else {
    if (v.Type == REG_BINARY) {
      out += "=hex:";
    } else {
      out += "=hex(";
      out += LowerCase(IntToHex(v.Type, 1));
      out += "):";
    }
    AppendHex(out, lineStart, v.Data);
    return;
  }
  AppendEscaped(out, text);
  out += "\"\r\n";
}

// path holds the key's full name on entry and again on return.
void AppendKey(std::string& out, const TRegKeyNode& key, std::string& path, bool isRoot, std::string& text) {
  if (!key.LinkTarget().empty()) return;
  if (!isRoot || !key.Values().empty()) {
    out += '[';
    out += path;
    out += "]\r\n";
    for (const auto& v : key.Values()) AppendValue(out, v, text);
    out += "\r\n";
  }
  const size_t length = path.size();
  for (const auto& sub : key.Subkeys()) {
    path += '\\';
    path += sub->Name();
    AppendKey(out, *sub, path, false, text);
    path.resize(length);
  }
}

}  // namespace

std::string SaveRegistrationText(const TRegistryStore& store) { return SaveRegistrationText(store, 0); }

std::string SaveRegistrationText(const TRegistryStore& store, HKEY onlyRoot) {
  std::string out = std::string(kRegistrationHeader5) + "\r\n\r\n";
  std::string text;  // one buffer for every value's text
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_CURRENT_CONFIG,
                    HKEY_DYN_DATA}) {
    if (onlyRoot != 0 && root != onlyRoot) continue;
    if (!store.IsMergedRoot(root)) {
      std::string path = RootKeyName(root);
      AppendKey(out, *store.Root(root), path, true, text);
    } else if (onlyRoot != 0) {
      // A merged root is a view: its content is written where it is kept.
      for (const char* source : {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes", "HKEY_CURRENT_USER\\Software\\Classes"})
        if (const TRegKeyNode* node = store.FindFullName(source)) {
          std::string path = source;
          AppendKey(out, *node, path, false, text);
        }
    }
  }
  return out;
}

}  // namespace platform
