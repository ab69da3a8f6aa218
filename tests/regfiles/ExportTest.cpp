// Export: the bytes of written files and of RegistryData, key order, root naming and failures.
#include <gtest/gtest.h>

#include "fixtures/TestMachine.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"
#include "regfiles/IORegistryEx.h"
#include "tests/regfiles/RegFilesTestSupport.h"

using namespace regfiles;
using platform::TStringList;
using regfiles_test::TScratchDir;
using regfiles_test::TTestIORegistry;
using testing_support::TTestMachine;

namespace {

// Builds a small test registry from text, exports keys from it and compares the exact bytes or
// lines that come out. An export goes one of two ways: to a file, which starts with the REGEDIT4
// header, or to RegistryData, which gathers lines across calls. Tests set the destination, root
// and subkey flag on the component first, then call one of the ExportRegistry forms, then read the
// result back. The failure tests also look at LastError and at a file that existed before, which
// must keep its content.
constexpr const char* kTree = R"(
[HKEY_CURRENT_USER\Software\Empty]

[HKEY_CURRENT_USER\Software\Types]
@="default"
"plain"="a \"quoted\" \\ path"
"expand"=str(2):"%windir%\\system32"
"multi"=str(7):"one\0two"
"bin"=hex:01,0a,ff
"nobin"=hex:
"dword"=dword:0000001a
"qword"=hex(b):01,00,00,00,00,00,00,00
"none"=hex(0):
"short"=hex(4):1a,00
"long"=hex(4):1a,00,00,00,ff
"noterm"=hex(1):41,42
"nul"=hex(1):41,00,42,00

[HKEY_CURRENT_USER\K\A\A1\X]
[HKEY_CURRENT_USER\K\A\A2]
[HKEY_CURRENT_USER\K\B\B1]
"v"="b1"

[HKEY_USERS\First]
"x"=dword:00000001
[HKEY_USERS\Second\Deeper]
)";

// GoogleTest makes a new fixture object for each test, so properties set on IO and lines left in
// RegistryData do not reach the next one.
class ExportTest : public ::testing::Test {
 protected:
  // Members are built in the order declared and destroyed in reverse, so the machine is there
  // before IO and outlives it.
  TTestMachine Machine{kTree};
  TScratchDir Dir{"export"};
  TTestIORegistry IO;

  // A failed export is recorded without stopping the test, so the read still runs. The file name
  // is fixed: a second call in the same test replaces the first result.
  std::string ExportToFile(const std::string& root, const std::string& key, bool subkeys = true) {
    const std::string file = Dir.File("out.reg");
    EXPECT_TRUE(IO.ExportRegistry(root, key, file, subkeys));
    return platform::ReadHostFile(file);
  }
};

// The blank line belongs to the key's block and not to the header: exports to RegistryData have it
// too, without a header.
TEST_F(ExportTest, KeyWithoutValuesGivesThreeLines) {
  EXPECT_EQ(ExportToFile("HKEY_CURRENT_USER", "Software\\Empty"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Empty]\r\n");
}

TEST_F(ExportTest, ValueLinesByKind) {
  EXPECT_EQ(ExportToFile("HKEY_CURRENT_USER", "\\Software\\Types"),
            "REGEDIT4\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\Types]\r\n"
            "\"\"=\"default\"\r\n"
            "\"plain\"=\"a \"quoted\" \\ path\"\r\n"
            "\"expand\"=\"%windir%\\system32\"\r\n"
            "\"multi\"=\r\n"
            "\"bin\"=hex:01,0A,FF\r\n"
            "\"nobin\"=\r\n"
            "\"dword\"=dword:0000001A\r\n"
            "\"qword\"=\r\n"
            "\"none\"=\r\n"
            // An integer needs four bytes and takes the first four; a string ends at its first terminator or
            // with its data.
            "\"short\"=\r\n"
            "\"long\"=dword:0000001A\r\n"
            "\"noterm\"=\"AB\"\r\n"
            "\"nul\"=\"A\"\r\n");
}

TEST(Export, StoredTextIsWrittenInTheCodePage) {
  TTestMachine machine("[HKEY_CURRENT_USER\\Wide]");
  platform::TRegKeyNode* key = machine->Registry.FindFullName("HKEY_CURRENT_USER\\Wide");
  // Data holds raw bytes, low byte of each unit first, so the cases can break the rules of
  // well-formed text. D800 alone becomes the replacement character EF BF BD, while D83D DE00 is a
  // proper pair and gives the four bytes F0 9F 98 80. "odd" has three bytes: the half unit at the
  // end is dropped. The "lone" literal is in two pieces because an A right after \xBD would be
  // read as part of the hex escape.
  const struct {
    const char* Name;
    std::vector<uint8_t> Data;  // UTF-16LE as stored
    const char* Line;
  } cases[] = {
      {"accent", {'c', 0, 'a', 0, 'f', 0, 0xE9, 0, 0, 0}, "\"accent\"=\"caf\xC3\xA9\""},
      {"lone",
       {0x00, 0xD8, 'A', 0, 0, 0},
       "\"lone\"=\"\xEF\xBF\xBD"
       "A\""},
      {"pair", {0x3D, 0xD8, 0x00, 0xDE, 0, 0}, "\"pair\"=\"\xF0\x9F\x98\x80\""},
      {"odd", {'A', 0, 'B'}, "\"odd\"=\"A\""},
      {"bare", {'A', 0, 'B', 0}, "\"bare\"=\"AB\""},
      {"inner", {'A', 0, 0, 0, 'B', 0, 0, 0}, "\"inner\"=\"A\""},
      {"empty", {}, "\"empty\"=\"\""},
  };
  // Values are exported in the order they are set here, which is what ties case i to line i + 2
  // below.
  for (const auto& c : cases) key->SetValue(c.Name, platform::REG_SZ, c.Data);
  TTestIORegistry io;
  io.SetExportDestination(eiProperty);
  ASSERT_TRUE(io.ExportRegistry("HKEY_CURRENT_USER", "Wide"));
  // The 2 stands for the blank line and the key line ahead of the values.
  ASSERT_EQ(io.RegistryData().Count(), 2 + static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(io.RegistryData()[static_cast<int>(i) + 2], cases[i].Line);
}

TEST(Export, LongBinaryStaysOnOneLine) {
  std::string data;
  // No comma goes before the first byte, so 100 bytes give 200 digits and 99 commas, 299
  // characters in one line.
  for (int i = 0; i < 100; ++i) data += i ? ",ab" : "ab";
  TTestMachine machine("[HKEY_CURRENT_USER\\Big]\n\"b\"=hex:" + data);
  TTestIORegistry io;
  io.SetExportDestination(eiProperty);
  ASSERT_TRUE(io.ExportRegistry("HKEY_CURRENT_USER", "Big"));
  ASSERT_EQ(io.RegistryData().Count(), 3);
  EXPECT_EQ(io.RegistryData()[2], "\"b\"=hex:" + platform::UpperCase(data));
}

TEST(Export, LinesHoldingLineBreaksAndLinesPastAMegabyteStayWhole) {
  // RegistryData takes the lines gathered in parts of a megabyte: a line holding CR or LF stays one line,
  // lines around a part's end and one longer than a part come whole, and the list can be changed after.
  TTestMachine machine("[HKEY_CURRENT_USER\\Breaks]");
  platform::TRegKeyNode* key = machine->Registry.FindFullName("HKEY_CURRENT_USER\\Breaks");
  // Widens ASCII text to two-byte units, low byte first, and adds the two zero bytes that end a
  // stored string.
  const auto wide = [](std::string_view text) {
    std::vector<uint8_t> data;
    for (const char c : text) data.insert(data.end(), {static_cast<uint8_t>(c), 0});
    data.insert(data.end(), {0, 0});
    return data;
  };
  // The breaks are in the name as well as in the data, so splitting the gathered text at CR or LF
  // would cut this line in either half.
  key->SetValue("a\r\nb", platform::REG_SZ, wide("one\rtwo\nthree"));
  std::vector<std::string> expected = {"", "[HKEY_CURRENT_USER\\Breaks]", "\"a\r\nb\"=\"one\rtwo\nthree\""};
  // About 1.5 MB of values of 40 KB, then one value of 1.2 MB.
  for (int i = 0; i < 40; ++i) {
    const std::string name = "v" + std::to_string(100 + i);
    // 13000 bytes come to 38999 characters of digits and commas. The fill byte differs for each
    // value, so a line that is swapped or joined with a neighbour shows up.
    key->SetValue(name, platform::REG_BINARY, std::vector<uint8_t>(13000, static_cast<uint8_t>(i)));
  }
  key->SetValue("z", platform::REG_BINARY, std::vector<uint8_t>(400000, 0xAB));
  TTestIORegistry io;
  io.SetExportDestination(eiProperty);
  ASSERT_TRUE(io.ExportRegistry("HKEY_CURRENT_USER", "Breaks"));
  const TStringList& data = io.RegistryData();
  // Blank line, key line and the value with breaks, then the 40 values, then "z" at index 43.
  ASSERT_EQ(data.Count(), 3 + 40 + 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(data[i], expected[static_cast<size_t>(i)]) << i;
  for (int i = 0; i < 40; ++i) {
    std::string hex;
    char byte[3];
    // Three chars hold two digits and the terminator.
    std::snprintf(byte, sizeof byte, "%02X", i);
    for (int k = 0; k < 13000; ++k) hex += (k ? "," : "") + std::string(byte);
    EXPECT_EQ(data[3 + i], "\"v" + std::to_string(100 + i) + "\"=hex:" + hex) << i;
  }
  std::string last = "\"z\"=hex:AB";
  for (int k = 1; k < 400000; ++k) last += ",AB";
  EXPECT_EQ(data[43], last);
  // Adding a line after the export must leave the earlier ones as they were: the count goes from
  // 44 to 45 and the new line is at index 44.
  io.RegistryData().Add("after");
  EXPECT_EQ(io.RegistryData().Count(), 45);
  EXPECT_EQ(io.RegistryData()[2], expected[2]);
  EXPECT_EQ(io.RegistryData()[44], "after");
}

// The direct subkeys of a key come first, then what lies below each of them in turn. For K that is
// A, B, then A1, A2, X from A, then B1 from B. A plain breadth-first walk would put B1 before X,
// and a depth-first walk would put A1 before B.
TEST_F(ExportTest, KeysComeLevelByLevelBelowEachKey) {
  IO.SetExportDestination(eiProperty);
  ASSERT_TRUE(IO.ExportRegistry("HKEY_CURRENT_USER", "K"));
  const std::vector<std::string> expected = {"",
                                             "[HKEY_CURRENT_USER\\K]",
                                             "",
                                             "[HKEY_CURRENT_USER\\K\\A]",
                                             "",
                                             "[HKEY_CURRENT_USER\\K\\B]",
                                             "",
                                             "[HKEY_CURRENT_USER\\K\\A\\A1]",
                                             "",
                                             "[HKEY_CURRENT_USER\\K\\A\\A2]",
                                             "",
                                             "[HKEY_CURRENT_USER\\K\\A\\A1\\X]",
                                             "",
                                             "[HKEY_CURRENT_USER\\K\\B\\B1]",
                                             "\"v\"=\"b1\""};
  EXPECT_EQ(IO.RegistryData().Items(), expected);
}

// The export's steps as a host's subclass can call them one by one.
TEST_F(ExportTest, StepsListKeysAndValuesAndReadData) {
  TStringList keys;
  // The paths are relative to the root passed in, and the starting key K is not in its own list.
  ASSERT_TRUE(IO._GetKeyList("K", keys, true, platform::HKEY_CURRENT_USER));
  EXPECT_EQ(keys.Items(),
            (std::vector<std::string>{"K\\A", "K\\B", "K\\A\\A1", "K\\A\\A2", "K\\A\\A1\\X", "K\\B\\B1"}));
  keys.Clear();
  ASSERT_TRUE(IO._GetKeyList("K", keys, false, platform::HKEY_CURRENT_USER));
  EXPECT_EQ(keys.Items(), (std::vector<std::string>{"K\\A", "K\\B"}));
  keys.Clear();
  // A key that does not exist still gives true with an empty list, so this result cannot be used
  // to tell whether the key is there.
  EXPECT_TRUE(IO._GetKeyList("No\\Such", keys, true, platform::HKEY_CURRENT_USER));
  EXPECT_TRUE(keys.Empty());

  // _GetValueNameList takes no root, unlike _GetKeyList, so it has to be set on the registry
  // first.
  IO.Registry().SetRootKey(platform::HKEY_CURRENT_USER);
  TStringList names;
  // The list is replaced, not added to: "stale" must be gone for the count to be the 13 values of
  // the key.
  names.Add("stale");
  ASSERT_TRUE(IO._GetValueNameList("Software\\Types", names));
  EXPECT_EQ(names.Count(), 13);
  EXPECT_EQ(names[1], "plain");
  // The values are read from the key the list opened.
  EXPECT_EQ(IO._GetDataValue("Software\\Types", "dword"), "dword:0000001A");
  EXPECT_EQ(IO._GetDataValue("Software\\Types", "bin"), "hex:01,0A,FF");
  // An unsupported kind and a missing value both read as empty text, so the two cannot be told
  // apart here.
  EXPECT_EQ(IO._GetDataValue("Software\\Types", "multi"), "");
  EXPECT_EQ(IO._GetDataValue("Software\\Types", "missing"), "");
  ASSERT_TRUE(IO._GetValueNameList("No\\Such", names));
  EXPECT_TRUE(names.Empty());
}

// Turning subkeys off limits the depth to one level: A and B are listed, A1, A2 and B1 are not.
// This matches _GetKeyList with false.
TEST_F(ExportTest, WithoutSubkeysTheDirectSubkeysStillCome) {
  IO.SetExportDestination(eiProperty);
  IO.SetIncludeSubKeys(false);
  ASSERT_TRUE(IO.ExportRegistry("HKEY_CURRENT_USER", "K"));
  const std::vector<std::string> expected = {"", "[HKEY_CURRENT_USER\\K]",   "", "[HKEY_CURRENT_USER\\K\\A]",
                                             "", "[HKEY_CURRENT_USER\\K\\B]"};
  EXPECT_EQ(IO.RegistryData().Items(), expected);
}

// Software\Empty exists below the current user alone in this tree, so the successful export shows
// which root was read, while the key line repeats the name as given.
TEST_F(ExportTest, UnknownRootNameReadsCurrentUserAndKeepsTheName) {
  EXPECT_EQ(ExportToFile("HKLM", "Software\\Empty"), "REGEDIT4\r\n\r\n[HKLM\\Software\\Empty]\r\n");
}

// With an empty key the root's own line ends in the delimiter, but the subkeys still get a single
// backslash. Second has no line of its own in the tree and exists as the parent of Deeper.
TEST_F(ExportTest, WholeRootHasBackslashedSubkeys) {
  EXPECT_EQ(ExportToFile("HKEY_USERS", ""),
            "REGEDIT4\r\n"
            "\r\n[HKEY_USERS\\]\r\n"
            "\r\n[HKEY_USERS\\First]\r\n\"x\"=dword:00000001\r\n"
            "\r\n[HKEY_USERS\\Second]\r\n"
            "\r\n[HKEY_USERS\\Second\\Deeper]\r\n");
}

// The destination is left at its default, which is the file. Deeper appears although subkeys are
// off, because it is a direct subkey.
TEST_F(ExportTest, ParameterlessFormUsesProperties) {
  IO.SetRootKey(rkHKEY_USERS);
  IO.SetKeyToGet("Second");
  IO.SetFileName(Dir.File("props.reg"));
  IO.SetIncludeSubKeys(false);
  ASSERT_TRUE(IO.ExportRegistry());
  EXPECT_EQ(platform::ReadHostFile(Dir.File("props.reg")),
            "REGEDIT4\r\n\r\n[HKEY_USERS\\Second]\r\n\r\n[HKEY_USERS\\Second\\Deeper]\r\n");
}

// With rkNONE the root comes from the inner registry, so it must be set there before the export.
// Its name is then written out in full.
TEST_F(ExportTest, RootNoneNamesTheRegistrysCurrentRoot) {
  IO.SetRootKey(rkNONE);
  IO.SetKeyToGet("First");
  IO.SetExportDestination(eiProperty);
  IO.Registry().SetRootKey(platform::HKEY_USERS);
  ASSERT_TRUE(IO.ExportRegistry());
  const std::vector<std::string> expected = {"", "[HKEY_USERS\\First]", "\"x\"=dword:00000001"};
  EXPECT_EQ(IO.RegistryData().Items(), expected);
}

TEST_F(ExportTest, PropertyDestinationAppendsWithoutHeader) {
  IO.SetExportDestination(eiProperty);
  IO.RegistryData().Add("kept");
  ASSERT_TRUE(IO.ExportRegistry("HKEY_CURRENT_USER", "Software\\Empty"));
  ASSERT_TRUE(IO.ExportRegistry("HKEY_USERS", "First"));
  const std::vector<std::string> expected = {
      "kept", "", "[HKEY_CURRENT_USER\\Software\\Empty]", "", "[HKEY_USERS\\First]", "\"x\"=dword:00000001"};
  EXPECT_EQ(IO.RegistryData().Items(), expected);
}

// The destination is still the file here. The empty name redirects the lines, and the header comes
// along, which eiProperty would leave out.
TEST_F(ExportTest, EmptyFileNameSendsHeaderAndLinesToRegistryData) {
  ASSERT_TRUE(IO.ExportRegistry("HKEY_CURRENT_USER", "Software\\Empty", "", true));
  const std::vector<std::string> expected = {"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\Empty]"};
  EXPECT_EQ(IO.RegistryData().Items(), expected);
  // No key stays open after an export.
  EXPECT_EQ(IO.Registry().CurrentKey(), 0u);
}

TEST_F(ExportTest, MissingKeyWritesNothingAndKeepsTheOldFile) {
  const std::string file = Dir.File("old.reg");
  platform::WriteHostFile(file, "previous");
  const std::string noSuchKey = "HKEY_CURRENT_USER\\No\\Such: no such key";
  EXPECT_FALSE(IO.ExportRegistry("HKEY_CURRENT_USER", "No\\Such", file, true));
  EXPECT_EQ(IO.LastError(), noSuchKey);
  ASSERT_TRUE(IO.ExportRegistry("HKEY_CURRENT_USER", "Software\\Empty", Dir.File("new.reg"), true));
  EXPECT_EQ(IO.LastError(), "") << "a later export that works leaves no reason behind";
  // The form for a single value gives the same reason, and the leading backslash does not show up
  // in it.
  EXPECT_FALSE(IO.ExportRegistry("HKEY_CURRENT_USER", "\\No\\Such", "value", file, true));
  EXPECT_EQ(IO.LastError(), noSuchKey);
  EXPECT_EQ(platform::ReadHostFile(file), "previous");
  IO.SetExportDestination(eiProperty);
  EXPECT_FALSE(IO.ExportRegistry("HKEY_CURRENT_USER", "No\\Such"));
  EXPECT_EQ(IO.LastError(), noSuchKey);
  EXPECT_TRUE(IO.RegistryData().Empty());
}

TEST_F(ExportTest, FailedSaveIsFalseAndKeepsTheOldFile) {
  const std::string file = Dir.File("old.reg");
  // Written before the hook is set, since the hook makes writes fail.
  platform::WriteHostFile(file, "previous");
  platform::SetHostWriteHook([](const std::string&, std::string_view) { return false; });
  const bool key = IO.ExportRegistry("HKEY_CURRENT_USER", "Software\\Empty", file, true);
  // Taken at once, because the next export replaces the reason.
  const std::string keyError = IO.LastError();
  const bool value = IO.ExportRegistry("HKEY_USERS", "First", "x", file, true);
  const std::string valueError = IO.LastError();
  // The hook lives outside the fixture, so it is removed before the checks and cannot reach later
  // tests.
  platform::SetHostWriteHook(nullptr);
  EXPECT_FALSE(key);
  EXPECT_FALSE(value);
  // The reason is the file's own error, naming it.
  EXPECT_EQ(keyError, file + ": write failed: Input/output error");
  EXPECT_EQ(valueError, keyError);
  EXPECT_EQ(platform::ReadHostFile(file), "previous");
}

TEST_F(ExportTest, SingleValue) {
  const std::string file = Dir.File("value.reg");
  ASSERT_TRUE(IO.ExportRegistry("HKEY_CURRENT_USER", "\\Software\\Types", "bin", file, false));
  EXPECT_EQ(platform::ReadHostFile(file),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Types]\r\n\"bin\"=hex:01,0A,FF\r\n");

  IO.SetExportDestination(eiProperty);
  // An empty root name is written as HKEY_CURRENT_USER, unlike an unknown one, which is kept. A
  // missing value is no failure: its line has nothing after the equals sign.
  ASSERT_TRUE(IO.ExportRegistry("", "Software\\Types", "missing", file, false));
  // Empty key and empty value name mean the root itself and its default value.
  ASSERT_TRUE(IO.ExportRegistry("HKEY_USERS", "", "", file, false));
  const std::vector<std::string> expected = {
      "", "[HKEY_CURRENT_USER\\Software\\Types]", "\"missing\"=", "", "[HKEY_USERS\\]", "\"\"="};
  EXPECT_EQ(IO.RegistryData().Items(), expected);
}

}  // namespace
