// The saver's text, byte for byte, against a plain character-at-a-time writer of the same format: on values
// made to sit on every boundary of the format (line breaks of hex lists, escapes, text that is not clean)
// and on the real hives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "inputs/hives/HiveFile.h"
#include "inputs/hives/HiveTestData.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

using namespace platform;
using namespace std::literals;

namespace {

// The format written the plain way, one character at a time.
namespace plain {

void Escaped(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\0':
        out += "\\0";
        break;
      case '\r':
        out += "\\x0D";
        break;
      case '\n':
        out += "\\x0A";
        break;
      default:
        out += c;
    }
  }
}

// A key name in its key line: in quotes, ']' escaped too, when it holds CR, LF, NUL or ']' or begins with a
// quote.
std::string KeyName(std::string_view name) {
  if (name.find_first_of("\r\n]"sv) == std::string_view::npos && name.find('\0') == std::string_view::npos &&
      (name.empty() || name[0] != '"'))
    return std::string(name);
  std::string out = "\"";
  for (const char c : name) {
    if (c == ']')
      out += "\\x5D";
    else
      Escaped(out, std::string_view(&c, 1));
  }
  return out + "\"";
}

// The text whose encoding plus `terminator` NULs is exactly data, if there is one.
bool CleanText(const std::vector<uint8_t>& data, size_t terminator, bool allowNul, std::string& text) {
  if (data.size() % 2 != 0 || data.size() < 2 * terminator) return false;
  const std::vector<uint8_t> body(data.begin(), data.end() - static_cast<std::ptrdiff_t>(2 * terminator));
  for (size_t k = body.size(); k < data.size(); ++k)
    if (data[k] != 0) return false;
  text = RegDataToCodePage(body);
  if (!allowNul && text.find('\0') != std::string::npos) return false;
  return CodePageToRegData(text) == body;
}

void Hex(std::string& out, size_t lineStart, const std::vector<uint8_t>& data) {
  static const char digits[] = "0123456789abcdef";
  for (size_t k = 0; k < data.size(); ++k) {
    out += digits[data[k] >> 4];
    out += digits[data[k] & 0x0F];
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

void Value(std::string& out, const TRegValue& v) {
  const size_t lineStart = out.size();
  if (v.Name.empty()) {
    out += '@';
  } else {
    out += '"';
    Escaped(out, v.Name);
    out += '"';
  }
  std::string text;
  const char* prefix = nullptr;
  if (v.Type == REG_SZ && CleanText(v.Data, 1, false, text))
    prefix = "=\"";
  else if (v.Type == REG_EXPAND_SZ && CleanText(v.Data, 1, false, text))
    prefix = "=str(2):\"";
  else if (v.Type == REG_MULTI_SZ && CleanText(v.Data, 2, true, text))
    prefix = "=str(7):\"";
  if (prefix) {
    out += prefix;
    Escaped(out, text);
    out += "\"\r\n";
  } else if (v.Type == REG_DWORD && v.Data.size() == 4) {
    out +=
        "=dword:" +
        LowerCase(IntToHex(v.Data[3], 2) + IntToHex(v.Data[2], 2) + IntToHex(v.Data[1], 2) + IntToHex(v.Data[0], 2)) +
        "\r\n";
  } else {
    out += v.Type == REG_BINARY ? "=hex:" : "=hex(" + LowerCase(IntToHex(v.Type, 1)) + "):";
    Hex(out, lineStart, v.Data);
  }
}

void Key(std::string& out, const TRegKeyNode& key, const std::string& path, bool isRoot) {
  if (!key.LinkTarget().empty()) return;
  if (!isRoot || !key.Values().empty()) {
    out += "[" + path + "]\r\n";
    for (const auto& v : key.Values()) Value(out, v);
    out += "\r\n";
  }
  for (const auto& sub : key.Subkeys()) Key(out, *sub, path + "\\" + KeyName(sub->Name()), false);
}

std::string Save(const TRegistryStore& store) {
  std::string out = std::string(kRegistrationHeader5) + "\r\n\r\n";
  for (HKEY root :
       {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA})
    if (!store.IsMergedRoot(root)) Key(out, *store.Root(root), RootKeyName(root), true);
  return out;
}

}  // namespace plain

std::vector<uint8_t> Units(std::u16string_view s) {
  std::vector<uint8_t> out;
  for (char16_t c : s) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

// Data for string types that are clean and that are not, for each of the ways they can fail to be.
std::vector<std::vector<uint8_t>> StringData() {
  return {
      {},
      {0, 0},
      {0, 0, 0, 0},
      {0x41},                    // odd size
      {0x41, 0x00},              // no terminator
      {0x41, 0x00, 0x00},        // odd, with a NUL
      {0x41, 0x00, 0x01, 0x00},  // terminator not NUL
      StringRegData("plain text"),
      StringRegData("quote \" back \\ cr \r lf \n tab \t"),
      Units(u"nul\0inside\0\0"sv),  // clean only as a multi-string
      Units(u"a\0\0b\0\0"sv),
      MultiStringRegData({"one", "", "three"}),
      Units(u"caf\u00e9\0"sv),  // beyond ASCII, clean
      Units(u"\u6211 \"wide\"\r\n\0"sv),
      Units(u"\u00e9\0inside\0\0"sv),       // beyond ASCII with a NUL inside
      Units(u"\xd800 lone surrogate\0"sv),  // does not come back the same
      Units(u"\x7f\x80\0"sv),
      StringRegData(std::string(300, 'x')),
  };
}

std::vector<uint8_t> Random(std::mt19937& random, size_t n) {
  std::vector<uint8_t> out(n);
  for (auto& b : out) b = static_cast<uint8_t>(random());
  return out;
}

}  // namespace

TEST(RegistrationTextSave, EveryBoundaryOfTheFormatGivesThePlainWritersBytes) {
  std::mt19937 random(16);
  TRegistryStore store;
  // Names of every length around the 76-character line, with escapes and beyond ASCII, so that the first
  // line of a hex list breaks at each place it can.
  std::vector<std::string> names = {"", "q\"uote", "back\\slash", std::string("nul\0in", 6), "cr\r\nlf", "caf\xC3\xA9"};
  for (size_t n = 60; n <= 82; ++n) names.push_back(std::string(n, 'n'));
  names.push_back(std::string(70, '\\'));
  names.push_back(std::string(300, 'L'));
  const uint32_t types[] = {REG_SZ,   REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD,  REG_BINARY,
                            REG_NONE, REG_QWORD,     0x12345u,     0xFFFFFFFFu};
  std::vector<std::vector<uint8_t>> data = StringData();
  for (size_t n : {1, 2, 3, 4, 5, 8, 24, 25, 26, 27, 49, 50, 51, 52, 100, 1000}) data.push_back(Random(random, n));
  size_t keyNumber = 0;
  for (const uint32_t type : types) {
    for (const auto& d : data) {
      TRegKeyNode* key = store.CreateFullName("HKLM\\Boundaries\\Key" + std::to_string(keyNumber++));
      for (const auto& name : names) key->SetValue(name, type, d);
    }
  }
  store.CreateFullName("HKCU\\Software\\Quote \"q\" and caf\xC3\xA9")->SetValue("", REG_SZ, StringRegData("a\\b"));
  // Key names the key line holds only in quotes, beside ones it holds as they are.
  TRegKeyNode* odd = store.CreateFullName("HKCU\\Odd names");
  for (const std::string& name :
       {"x]\r\ny"s, "nu\0l"s, "\0"s, "\"quoted\""s, "a]b"s, "in \"quotes\""s, "end\r"s, "x64"s})
    odd->AddSubkey(name)->AddSubkey("child")->SetValue(name, REG_SZ, StringRegData(name));
  store.Root(HKEY_USERS)->SetValue("on the root", REG_DWORD, DwordRegData(0xDEADBEEF));
  store.CreateFullName("HKCC\\Empty");
  store.MakeLink("HKLM\\Linked", "HKEY_LOCAL_MACHINE\\Boundaries");

  const std::string saved = SaveRegistrationText(store);
  const std::string want = plain::Save(store);
  ASSERT_EQ(saved.size(), want.size());
  EXPECT_TRUE(saved == want) << "first difference at byte "
                             << std::mismatch(saved.begin(), saved.end(), want.begin(), want.end()).first -
                                    saved.begin();
  EXPECT_NE(saved.find("=str(7):\"nul\\0inside\""), std::string::npos);
  EXPECT_NE(saved.find("=hex(1):"), std::string::npos);

  // Written to a stream a megabyte at a time, between values, the bytes are the same.
  ASSERT_GT(want.size(), size_t{2} << 20);
  std::ostringstream streamed;
  SaveRegistrationText(store, 0, streamed);
  EXPECT_TRUE(streamed.str() == want);
  std::ostringstream oneRoot;
  SaveRegistrationText(store, HKEY_CURRENT_USER, oneRoot);
  EXPECT_EQ(oneRoot.str(), SaveRegistrationText(store, HKEY_CURRENT_USER));
}

TEST(RegistrationTextSave, RealHivesGiveThePlainWritersBytes) {
  const struct {
    const char* File;
    const char* Mount;
  } cases[] = {{"SYSTEM", "HKLM\\SYSTEM"}, {"NTUSER.DAT", "HKCU"}, {"UsrClass.dat", "HKCU\\Software\\Classes"}};
  for (const auto& c : cases) {
    const std::string file = hivetest::SharedHive(c.File);
    if (file.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    TRegistryStore store;
    MountHive(store, c.Mount, file);
    const std::string saved = SaveRegistrationText(store);
    const std::string want = plain::Save(store);
    EXPECT_GT(saved.size(), 100000u) << c.File;
    EXPECT_TRUE(saved == want) << c.File << ": first difference at byte "
                               << std::mismatch(saved.begin(), saved.end(), want.begin(), want.end()).first -
                                      saved.begin();
    std::ostringstream streamed;
    SaveRegistrationText(store, 0, streamed);
    EXPECT_TRUE(streamed.str() == want) << c.File << " streamed";
  }
}

TEST(RegistrationTextSave, QuotedTextIsAValueNameAsTheSaverWritesIt) {
  const struct {
    std::string Text, Quoted;
  } cases[] = {
      {"", "\"\""},
      {"plain name", "\"plain name\""},
      {"a\\b\"c", "\"a\\\\b\\\"c\""},
      {"nu\0l"s, "\"nu\\0l\""},
      {"cr\r\nlf", "\"cr\\x0D\\x0Alf\""},
      {"caf\xC3\xA9 ]", "\"caf\xC3\xA9 ]\""},  // bytes beyond ASCII and ']' as they are
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedText(c.Text), c.Quoted) << c.Quoted;
  // Every byte, each where the longest escape ends the text, as the plain writer writes it.
  for (int b = 0; b < 256; ++b) {
    const std::string text = "x" + std::string(1, static_cast<char>(b));
    std::string want = "\"";
    plain::Escaped(want, text);
    EXPECT_EQ(QuotedText(text), want + "\"") << b;
  }
  // A value of that name saved: its line starts with the same quoted text.
  TRegistryStore store;
  const std::string name = "odd \"name\"\r\n\\\0"s;
  store.CreateFullName("HKCU\\Q")->SetValue(name, REG_DWORD, DwordRegData(1));
  EXPECT_NE(SaveRegistrationText(store).find("\r\n" + QuotedText(name) + "=dword:00000001\r\n"), std::string::npos);
}
