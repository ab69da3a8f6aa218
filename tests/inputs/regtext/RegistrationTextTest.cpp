// The snapshot format: every value type survives a save and a load, and bad lines are refused whole.
#include <gtest/gtest.h>

#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;

namespace {
// Checks that saving a registry store as text and loading it back loses nothing, and that the text
// itself is exact. The function here fills a store with values that strain the format, and the
// Dump pair turns trees into comparable strings, so a round trip is checked both as a tree and as
// text. Other tests load hand-written text: regedit's own forms, deletions, and bad lines, which
// must leave the store as it was. The last ones fix the quoting of key names, the exact bytes
// saved and the saving of a single root.
void Fill(TRegistryStore& s) {
  TRegKeyNode* k = s.CreateFullName("HKEY_LOCAL_MACHINE\\Software\\Types");
  k->SetValue("", REG_SZ, StringRegData("default \"quoted\" \\ back"));
  k->SetValue("sz", REG_SZ, StringRegData("\xE6\x88\x91 wide"));
  k->SetValue("expand", REG_EXPAND_SZ, StringRegData("%windir%\\a.dll"));
  // The empty string in the middle puts two NULs in a row before "c", so a reader that stopped at
  // the first such pair would lose the end.
  k->SetValue("multi", REG_MULTI_SZ, MultiStringRegData({"a", "", "c"}));
  k->SetValue("dword", REG_DWORD, DwordRegData(0xDEADBEEF));
  k->SetValue("qword", REG_QWORD, QwordRegData(0x0123456789ABCDEFull));
  k->SetValue("binary", REG_BINARY, std::vector<uint8_t>(100, 0xAB));
  k->SetValue("none", REG_NONE, {});
  // A type number without a name of its own is kept in hex(12345) form.
  k->SetValue("odd type", 0x12345, {1, 2, 3});
  // The quoted form implies a terminating NUL, so data without one must be saved as hex(1) or it
  // would come back two bytes longer.
  k->SetValue("sz no terminator", REG_SZ, {0x41, 0x00});
  k->SetValue("sz odd bytes", REG_SZ, {0x41, 0x00, 0x42});
  // The dword form always stands for four bytes; two bytes can only survive as a hex list.
  k->SetValue("short dword", REG_DWORD, {1, 2});
  // Raw line breaks would split the line, so both the name and the data depend on the \x0D and
  // \x0A escapes.
  k->SetValue("line\nbreak", REG_SZ, StringRegData("cr\r\nlf"));
  // Names of values saved in hex form keep their spelling.
  k->SetValue("Binary Name", REG_BINARY, {0xAB});
  k->SetValue("Long Binary Name", REG_BINARY, std::vector<uint8_t>(60, 0xCD));
  k->SetValue("QWord Name", REG_QWORD, QwordRegData(1));
  // Neither key has values, so only their key lines can bring them back.
  s.CreateFullName("HKCU\\Empty\\Key");
  // A root gets a key line of its own only when it holds values, as here.
  s.Root(HKEY_CLASSES_ROOT)->SetValue("rootvalue", REG_SZ, StringRegData("on the root"));
}

// A key-by-key, value-by-value picture of a tree.
std::string Dump(const TRegKeyNode& k, const std::string& name) {
  std::string out = "[" + name + "]\n";
  for (const auto& v : k.Values()) {
    out += v.Name + ":" + std::to_string(v.Type) + ":";
    // Bytes are listed as numbers, so NULs and odd lengths show up in the comparison and can be
    // read when it fails.
    for (uint8_t b : v.Data) out += std::to_string(b) + ",";
    out += "\n";
  }
  // Subkeys are taken in the order the store holds them, so a changed order counts as a difference
  // too.
  for (const auto& sub : k.Subkeys()) out += Dump(*sub, name + "\\" + sub->Name());
  return out;
}
std::string Dump(const TRegistryStore& s) {
  std::string out;
  for (HKEY r : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG})
    out += Dump(*s.Root(r), RootKeyName(r));
  return out;
}
}  // namespace

TEST(RegistrationText, SaveThenLoadGivesTheSameTree) {
  TRegistryStore a;
  Fill(a);
  const std::string text = SaveRegistrationText(a);
  TRegistryStore b;
  LoadRegistrationText(b, text, "saved.reg");
  EXPECT_EQ(Dump(b), Dump(a)) << text;
  // Saving the loaded store must give the same text again, which also catches differences the dump
  // does not show.
  EXPECT_EQ(SaveRegistrationText(b), text);
  // Clean expandable text is saved in the readable str(2) form, with backslashes doubled, and not
  // as hex(2).
  EXPECT_NE(text.find("\"expand\"=str(2):\"%windir%\\\\a.dll\""), std::string::npos);
  EXPECT_NE(text.find("\"dword\"=dword:deadbeef"), std::string::npos);
  EXPECT_NE(text.find(",\\\r\n  "), std::string::npos);  // long hex lines are continued
}

TEST(RegistrationText, ReadsRegeditForms) {
  // Version 5.00 in UTF-16LE with BOM; hex(2) there is UTF-16LE.
  std::string utf8 =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n"
      "\"e\"=hex(2):25,00,41,00,25,00,00,00\r\n\"bin\"=hex:01,\\\r\n  02\r\n\"q\"=\"say \\\"hi\\\"\"\r\n";
  std::string utf16 = "\xFF\xFE";
  // Adding a zero byte after each character gives valid UTF-16LE only because the text is plain
  // ASCII.
  for (char c : utf8) {
    utf16 += c;
    utf16 += '\0';
  }
  TRegistryStore s;
  LoadRegistrationText(s, utf16, "u16.reg");
  const TRegKeyNode* k = s.FindFullName("HKCU\\Software\\T");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->FindValue("e")->Type, REG_EXPAND_SZ);
  // 25,00,41,00,25,00,00,00 is "%A%" with its terminator, two bytes to a character.
  EXPECT_EQ(k->FindValue("e")->Data, StringRegData("%A%"));
  // The backslash at the line's end joins the next line, whose indent is not part of the list.
  EXPECT_EQ(k->FindValue("bin")->Data, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(k->FindValue("q")->Data, StringRegData("say \"hi\""));
  // REGEDIT4: hex(2) carries code-page bytes.
  TRegistryStore s4;
  // Here the four bytes 25,41,25,00 stand for the same text and become eight in the store.
  LoadRegistrationText(s4, "REGEDIT4\n[HKLM\\X]\n\"e\"=hex(2):25,41,25,00\n", "four.reg");
  EXPECT_EQ(s4.FindFullName("HKEY_LOCAL_MACHINE\\X")->FindValue("e")->Data, StringRegData("%A%"));
}

TEST(RegistrationText, DeletesKeysAndValues) {
  TRegistryStore s;
  LoadRegistrationText(s, "REGEDIT4\n[HKLM\\A\\B]\n\"v\"=\"1\"\n\"w\"=\"2\"\n[HKLM\\C]\n", "a.reg");
  // Loading merges into what the store already holds: "[-key]" removes a key, "name=-" removes one
  // value, and the value "w", which is not mentioned, stays.
  LoadRegistrationText(s, "REGEDIT4\n; comment\n[-HKLM\\C]\n[HKLM\\A\\B]\n\"v\"=-\n", "b.reg");
  EXPECT_EQ(s.FindFullName("HKLM\\C"), nullptr);
  const TRegKeyNode* b = s.FindFullName("HKLM\\A\\B");
  EXPECT_EQ(b->FindValue("v"), nullptr);
  EXPECT_NE(b->FindValue("w"), nullptr);
}

TEST(RegistrationText, BadLinesNameFileAndLineAndChangeNothing) {
  // Each text fails for one reason, at the line given. Nine digits are too many for a dword, for
  // example, and "C:\dir" with a single backslash reads as the unknown escape \d.
  const struct {
    const char* Text;
    int Line;
    const char* What;
  } cases[] = {
      {"", 1, "expected the header"},
      {"REGEDIT5\n", 1, "expected the header"},
      {"REGEDIT4\n\"v\"=\"x\"\n", 2, "outside a key"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=\"x\n", 3, "unterminated"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=dword:123456789\n", 3, "dword"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=hex:0g\n", 3, "bad hex byte"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=hex:1,,2\n", 3, "empty byte"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=wat\n", 3, "unknown value data"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"\"x\"\n", 3, "expected '='"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=\"C:\\dir\"\n", 3, "unknown escape"},
      {"REGEDIT4\n[HKXX\\A]\n", 2, "unknown root key 'HKXX'"},
      {"REGEDIT4\n[HKLM\\A\\\\B]\n", 2, "empty key name"},
      {"REGEDIT4\n[HKLM\\A\n", 2, "must end with ']'"},
      {"REGEDIT4\n[-HKLM]\n", 2, "cannot be deleted"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=str(3):\"x\"\n", 3, "str()"},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=\"x\" trailing\n", 3, "unexpected text"},
      {"REGEDIT4\n[HKLM\\A]\nnonsense\n", 3, "expected a key line"},
      {"REGEDIT4\n[HKLM\\\"A\"B]\n", 2, "a quoted key name must be followed by '\\' or ']'"},
      {"REGEDIT4\n[HKLM\\\"A\\\\B\"]\n", 2, "key name holds a backslash"},
      {"REGEDIT4\n[HKLM\\\"\"\\B]\n", 2, "empty key name"},
      {"REGEDIT4\n[HKLM\\\"A]\n", 2, "unterminated string"},
      {"REGEDIT4\n[HKLM\\\"\\q\"]\n", 2, "unknown escape"},
  };
  for (const auto& c : cases) {
    TRegistryStore s;
    // Something must be in the store beforehand, so that a failed load which emptied it would be
    // noticed too.
    s.CreateFullName("HKLM\\Before");
    const std::string before = SaveRegistrationText(s);
    try {
      // A good key line follows the bad one, so a loader that skipped the error and went on would
      // leave "Later" behind. With the empty text this line comes first and is refused for not
      // being the header.
      LoadRegistrationText(s, std::string(c.Text) + "[HKLM\\Later]\n", "bad.reg");
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, "bad.reg");
      EXPECT_EQ(e.Line, c.Line) << c.Text;
      EXPECT_NE(e.What.find(c.What), std::string::npos) << e.what();
      // rfind from position 0 can match only at the start, so the message must begin with, say,
      // "bad.reg:3: ".
      EXPECT_EQ(std::string(e.what()).rfind("bad.reg:" + std::to_string(c.Line) + ": ", 0), 0u);
    }
    // Many cases have a good [HKLM\A] line before the bad one; that key must not appear either, so
    // a load is applied whole or not at all.
    EXPECT_EQ(SaveRegistrationText(s), before) << c.Text;
  }
}

// A key name that a key line cannot hold as it is goes in quotes, with the escapes of value names and ']' as
// \x5D; every other name, however odd, is written as it is. Each reads back as the same name.
TEST(RegistrationText, KeyNamesALineCannotHoldAreQuoted) {
  const struct {
    std::string Name;
    std::string Written;
  } cases[] = {
      {"x]\r\ny", "\"x\\x5D\\x0D\\x0Ay\""},
      {std::string("nu\0l", 4), "\"nu\\0l\""},
      {std::string(1, '\0'), "\"\\0\""},
      {"a]b", "\"a\\x5Db\""},
      {"cr\ronly", "\"cr\\x0Donly\""},
      {"\"quoted\"", "\"\\\"quoted\\\"\""},
      {"\"", "\"\\\"\""},
      {"in \"quotes\" later", "in \"quotes\" later"},
      {"x64", "x64"},
      {"%5D and %0D", "%5D and %0D"},
      {"[open", "[open"},
      {"tab\tand space ", "tab\tand space "},
      {"-minus", "-minus"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    TRegistryStore s;
    // The name is passed to AddSubkey as a single name, not inside a path. The child below it puts
    // the written name in the middle of a key line, where a backslash has to follow the closing
    // quote.
    s.CreateFullName("HKCU\\Software")
        ->AddSubkey(c.Name)
        ->AddSubkey("child")
        ->SetValue("v", REG_DWORD, DwordRegData(1));
    const std::string text = SaveRegistrationText(s);
    const std::string line = "[HKEY_CURRENT_USER\\Software\\" + c.Written + "\\child]\r\n\"v\"=dword:00000001\r\n";
    EXPECT_NE(text.find(line), std::string::npos) << c.Written << " in\n" << text;
    TRegistryStore back;
    LoadRegistrationText(back, text, "names.reg");
    const TRegKeyNode* software = back.FindFullName("HKCU\\Software");
    ASSERT_NE(software, nullptr);
    // Exactly one subkey shows that the name was neither split in two nor cut short with a second
    // key beside it.
    ASSERT_EQ(software->Subkeys().size(), 1u) << c.Written;
    EXPECT_EQ(software->Subkeys()[0]->Name(), c.Name);
    const TRegKeyNode* child = software->Subkeys()[0]->FindSubkey("child");
    ASSERT_NE(child, nullptr) << c.Written;
    EXPECT_NE(child->FindValue("v"), nullptr);
    EXPECT_EQ(SaveRegistrationText(back), text);
    // A deletion names the key the same way.
    LoadRegistrationText(back, "REGEDIT4\r\n[-HKEY_CURRENT_USER\\Software\\" + c.Written + "]\r\n", "delete.reg");
    // The pointer was taken before this load, so the check relies on loading to change existing
    // nodes in place.
    EXPECT_EQ(software->Subkeys().size(), 0u) << c.Written;
  }
}

// The saved bytes themselves: value names keep their spelling whatever the data's form, hex digits are lower
// case on every line, and a long list breaks after the comma that takes a line past 76 characters.
TEST(RegistrationText, SavedTextIsExact) {
  TRegistryStore s;
  TRegKeyNode* k = s.CreateFullName("HKEY_LOCAL_MACHINE\\SYSTEM\\Select");
  // Padded to eight digits: 0xABCD is written as 0000abcd.
  k->SetValue("Current", REG_DWORD, DwordRegData(0xABCD));
  k->SetValue("MixedCase", REG_BINARY, {0xAB, 0x0C});
  std::vector<uint8_t> bytes;
  // Forty bytes, c0 to e7, make the list break once. "Long"=hex: takes 11 characters and each byte
  // with its comma 3, so the 22nd byte, d5, brings the line to 11 + 66 = 77, the first length past
  // 76.
  for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<uint8_t>(0xC0 + i));
  k->SetValue("Long", REG_BINARY, bytes);
  k->SetValue("Path", REG_EXPAND_SZ, StringRegData("%SystemRoot%\\x.sys"));
  // The type number is in lower-case hex as well, so 0xB gives hex(b).
  k->SetValue("Odd", 0xB, {0xFE});
  s.CreateFullName("HKCU\\Software\\Quote \"q\"")->SetValue("", REG_SZ, StringRegData("a\\b"));
  // Keys made only as parents, such as SYSTEM and Software, get their own key line and an empty
  // line. The two roots hold no values and get none. Quotes inside a key name stay as they are,
  // since only a leading one forces quoting.
  EXPECT_EQ(SaveRegistrationText(s),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SYSTEM]\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SYSTEM\\Select]\r\n"
            "\"Current\"=dword:0000abcd\r\n"
            "\"MixedCase\"=hex:ab,0c\r\n"
            "\"Long\"=hex:c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,ca,cb,cc,cd,ce,cf,d0,d1,d2,d3,d4,d5,\\\r\n"
            "  d6,d7,d8,d9,da,db,dc,dd,de,df,e0,e1,e2,e3,e4,e5,e6,e7\r\n"
            "\"Path\"=str(2):\"%SystemRoot%\\\\x.sys\"\r\n"
            "\"Odd\"=hex(b):fe\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Quote \"q\"]\r\n"
            "@=\"a\\\\b\"\r\n\r\n");
}

TEST(RegistrationText, SavingOneRootWritesOnlyItsKeys) {
  TRegistryStore s;
  Fill(s);
  // The filled store has content under three roots, so keys from the other two would show if the
  // filter failed.
  const std::string user = SaveRegistrationText(s, HKEY_CURRENT_USER);
  EXPECT_NE(user.find("[HKEY_CURRENT_USER\\Empty\\Key]"), std::string::npos);
  EXPECT_EQ(user.find("HKEY_LOCAL_MACHINE"), std::string::npos);
  EXPECT_EQ(user.find("HKEY_CLASSES_ROOT"), std::string::npos);
  TRegistryStore back;
  LoadRegistrationText(back, user, "user.reg");
  // Only this root is compared, as the loaded store has nothing under the others.
  EXPECT_EQ(Dump(*back.Root(HKEY_CURRENT_USER), "HKEY_CURRENT_USER"),
            Dump(*s.Root(HKEY_CURRENT_USER), "HKEY_CURRENT_USER"));
}
