// Loading the files regedit writes: Version 5.00 in UTF-16LE (with or without a BOM), REGEDIT4 in the code page.
#include <gtest/gtest.h>

#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

using namespace platform;

namespace {

// Checks that registration files load into the same keys and data whatever their header version
// and encoding. One set of values is spelled in both versions, turned into bytes with or without a
// byte order mark, loaded into a fresh store and compared with data built by the RegData helpers.
// The encoder here writes each UTF-16 unit low byte first. Further tests cover a root key written
// with a trailing backslash and input that merely resembles UTF-16.
std::string Utf16le(std::string_view text, bool bom) {
  std::string out = bom ? "\xFF\xFE" : "";
  for (char16_t c : ToWide(text)) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// "é" = U+00E9: UTF-8 C3 A9, UTF-16LE E9 00.
constexpr const char* kVersion5 =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Caf\xC3\xA9]\r\n"
    "\"Path\"=\"C:\\\\Program Files\\\\\\\"Quoted\\\" \xC3\xA9\"\r\n"
    "\"Expand\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,74,00,25,00,5c,00,\\\r\n"
    "  e9,00,00,00\r\n"
    "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
    "\"Dword\"=dword:0000002a\r\n"
    "@=\"default\"\r\n";

// The same values as above, but hex(2) and hex(7) hold code-page bytes: "a" and its NUL are 61,00
// here and 61,00,00,00 there. The é is c3,a9, so the code page in these tests is UTF-8.
constexpr const char* kRegedit4 =
    "REGEDIT4\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Caf\xC3\xA9]\r\n"
    "\"Path\"=\"C:\\\\Program Files\\\\\\\"Quoted\\\" \xC3\xA9\"\r\n"
    "\"Expand\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,\\\r\n"
    "  c3,a9,00\r\n"
    "\"Multi\"=hex(7):61,00,62,00,00\r\n"
    "\"Dword\"=dword:0000002a\r\n"
    "@=\"default\"\r\n";

}  // namespace

TEST(RegeditFiles, RegeditFilesOfBothVersionsAndEncodingsLoadAlike) {
  const struct {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"Version 5.00, UTF-16LE with BOM", Utf16le(kVersion5, true)},
      {"Version 5.00, UTF-16LE without BOM", Utf16le(kVersion5, false)},
      {"Version 5.00, UTF-8", kVersion5},
      {"REGEDIT4, code page", kRegedit4},
  };
  for (const auto& c : cases) {
    // A new store for each case, so that values left by an earlier encoding cannot hide a failed
    // load.
    TRegistryStore store;
    LoadRegistrationText(store, c.Bytes, "regedit.reg");
    const TRegKeyNode* key = store.FindFullName("HKCU\\Software\\Caf\xC3\xA9");
    ASSERT_NE(key, nullptr) << c.What;
    // Four named values and the default one. Both this and the null check are ASSERTs because the
    // lines below dereference what they find.
    ASSERT_EQ(key->Values().size(), 5u) << c.What;
    EXPECT_EQ(key->FindValue("Path")->Data, StringRegData("C:\\Program Files\\\"Quoted\" \xC3\xA9")) << c.What;
    EXPECT_EQ(key->FindValue("Expand")->Type, REG_EXPAND_SZ);
    // The store holds string data as UTF-16LE whatever the file held, so the REGEDIT4 bytes must
    // have been widened on loading.
    EXPECT_EQ(key->FindValue("Expand")->Data, StringRegData("%SystemRoot%\\\xC3\xA9")) << c.What;
    EXPECT_EQ(key->FindValue("Multi")->Data, MultiStringRegData({"a", "b"})) << c.What;
    EXPECT_EQ(key->FindValue("Dword")->Data, DwordRegData(42)) << c.What;
    // The "@" line is the value with the empty name.
    EXPECT_EQ(key->FindValue("")->Data, StringRegData("default")) << c.What;
  }
}

TEST(RegeditFiles, RootWithTrailingBackslashIsTheRoot) {
  TRegistryStore store;
  LoadRegistrationText(store, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\]\n\"top\"=dword:00000001\n",
                       "hivex.reg");
  // The value must land on the root itself, not on a subkey with an empty name.
  EXPECT_NE(store.Root(HKEY_CURRENT_USER)->FindValue("top"), nullptr);
  // The trailing backslash must not get round the rule that a root cannot be deleted.
  EXPECT_THROW(LoadRegistrationText(store, "REGEDIT4\n[-HKEY_CURRENT_USER\\]\n", "del.reg"), EInputError);
}

TEST(RegeditFiles, TextThatOnlyLooksWideIsNotTakenForUtf16) {
  TRegistryStore store;
  // A UTF-8 file never has NULs in its header, so it is read as it is.
  LoadRegistrationText(store, "REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n", "narrow.reg");
  EXPECT_NE(store.FindFullName("HKCU\\A"), nullptr);
  try {
    // The explicit length 5 keeps the NULs, which would otherwise end the string. The bytes
    // alternate like UTF-16 but are odd in number and hold no header, so the load must fail with
    // the source named.
    LoadRegistrationText(store, std::string("R\0E\0X", 5), "odd.reg");
    ADD_FAILURE() << "loaded";
  } catch (const EInputError& e) {
    EXPECT_EQ(e.Source, "odd.reg");
  }
}
