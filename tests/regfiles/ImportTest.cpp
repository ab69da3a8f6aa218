// Import: what each kind of line writes into the registry, the line kinds, and the missing-file message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/TestMachine.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "regfiles/IORegistryEx.h"
#include "tests/regfiles/RegFilesTestSupport.h"

using namespace regfiles;
using regfiles_test::TScratchDir;
using regfiles_test::TTestIORegistry;
using regfiles_test::ValuesOf;
using testing_support::TTestMachine;

namespace {

// Imports the lines from RegistryData on a machine with an empty registry.
struct TImported {
  // ValuesOf reads the current machine, so a test has to keep the TImported object in a named
  // variable until its checks are done.
  TTestMachine Machine;
  TTestIORegistry IO;
  explicit TImported(const std::vector<std::string>& lines) {
    IO.SetImportSource(eiProperty);
    for (const auto& l : lines) IO.RegistryData().Add(l);
    // True does not mean that each line was used: lines that cannot be converted are skipped
    // without failing the import. Tests have to look at the values.
    EXPECT_TRUE(IO.ImportRegistry());
  }
};

struct TDataCase {
  const char* Line;
  const char* Values;  // of HKEY_CURRENT_USER\T after the import
};

// Each data line follows the key line [HKEY_CURRENT_USER\T]. Types: 1 string, 3 binary, 4 integer.
const TDataCase kDataCases[] = {
    {R"("a"="x=y")", "a=1:\"x=y\"\n"},
    {R"("na=me"="v")", "na=1:\"me=v\"\n"},
    {R"("s"="say "hi" now")", "s=1:\"say hi now\"\n"},
    {R"("b"="hex:01,02")", "b=3:0102\n"},
    {R"("d"="dword:0000001A")", "d=4:1A000000\n"},
    {R"("d"=dword:ffffffff)", "d=4:FFFFFFFF\n"},
    {R"("d"=dword:000000001a)", "d=4:1A000000\n"},
    {R"(""="default")", "=1:\"default\"\n"},
    {R"(@="at sign")", ""},
    {R"("b"=hex:01,0a,ff)", "b=3:010AFF\n"},
    {R"("b"=hex:0A0)", "b=3:0A\n"},
    {R"("b"=hex:01,02,\)", "b=3:0102\n"},
    {R"("e"=hex(2):25,00)", "e=1:\"hex(2):25,00\"\n"},
    {R"("m"=hex(7):61,00,00)", "m=1:\"hex(7):61,00,00\"\n"},
    {R"(   "ind"="v")", "   ind=1:\"v\"\n"},
    {R"("nodelim")", "=1:\"nodelim\"\n"},
    {R"("empty"=)", "empty=1:\"\"\n"},
    {R"("HEX"=HEX:01)", "HEX=1:\"HEX:01\"\n"},
    // Lines that cannot be converted are skipped.
    {R"("d"=dword:)", ""},
    {R"("d"=dword:-1)", ""},
    {R"("d"=dword:100000000)", ""},
    {R"("d"=dword:12G4)", ""},
    {R"("b"=hex:)", ""},
    {R"("b"=hex:0)", ""},
    {R"("b"=hex:0G)", ""},
    {R"("b"=hex:01, 02)", ""},
    // Not data lines at all.
    {"; \"c\"=\"comment\"", ""},
    {"", ""},
    {"   ", ""},
    {"plain text", ""},
};

class ImportDataLine : public ::testing::TestWithParam<TDataCase> {};

// A line is split at the first equals sign and the quotes are dropped wherever they stand, so
// "na=me"="v" gives the name na and the text me=v. Without a delimiter the whole text goes to the
// default value. Numbers are stored low byte first: 0000001A becomes 1A 00 00 00. Extra leading
// zeros are fine, but 100000000 does not fit in four bytes and is skipped. A single digit left at
// the end of hex data is dropped: 0A0 gives 0A, and 0 alone leaves nothing to write.
TEST_P(ImportDataLine, WritesWhatTheLineSays) {
  TImported run({"REGEDIT4", "", "[HKEY_CURRENT_USER\\T]", GetParam().Line});
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\T"), GetParam().Values) << GetParam().Line;
}

// Each line runs as its own test on its own empty registry, so no case sees the values of another.
INSTANTIATE_TEST_SUITE_P(Lines, ImportDataLine, ::testing::ValuesIn(kDataCases));

// The key must stay open after a line that fails, or the good values behind it would be lost.
TEST(Import, SkippedLinesDoNotStopTheRest) {
  TImported run(
      {"[HKEY_CURRENT_USER\\T]", R"("bad"=dword:zz)", R"("good"=dword:00000002)", R"("bad2"=hex:)", R"("last"="x")"});
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\T"), "good=4:02000000\nlast=1:\"x\"\n");
}

TEST(Import, KeyLines) {
  // "before" comes ahead of any key line, when no key is open, and must be written nowhere. The
  // last check, that the current user's root has no values, covers it.
  TImported run({R"("before"="any key")", "[HKEY_LOCAL_MACHINE]", R"("a"="1")", R"([HKEY_LOCAL_MACHINE\Software\X])",
                 R"("b"="2")", R"([HKLM\Software\Y])", R"("c"="3")", R"([HKEY_USERS\])", R"("d"="4")",
                 R"(  [HKEY_USERS\Z])", R"("e"="5")", R"([HKEY_USERS\\A])", R"("f"="6")", R"([HKEY_USERS\C\\D])",
                 R"("g"="7")"});
  // A key line without a delimiter is a key of that name below the current user's root.
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\HKEY_LOCAL_MACHINE"), "a=1:\"1\"\n");
  EXPECT_EQ(ValuesOf("HKEY_LOCAL_MACHINE\\Software\\X"), "b=1:\"2\"\n");
  // Root names are matched exactly; anything else means the current user.
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\Software\\Y"), "c=1:\"3\"\n");
  EXPECT_EQ(ValuesOf("HKEY_LOCAL_MACHINE\\Software\\Y"), "<missing>");
  // The root itself takes the values that follow it.
  EXPECT_EQ(ValuesOf("HKEY_USERS"), "d=1:\"4\"\n");
  // An indented key line loses its blank, not its bracket: the root part reads " [HKEY_USERS".
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\Z"), "e=1:\"5\"\n");
  // A doubled delimiter starts the path from the root.
  EXPECT_EQ(ValuesOf("HKEY_USERS\\A"), "f=1:\"6\"\n");
  // A key that cannot be made leaves the registry closed, so its data is skipped.
  EXPECT_EQ(ValuesOf("HKEY_USERS\\C\\D"), "<missing>");
  // Empty text means the key exists without values: C was made before the empty part after it
  // stopped the path.
  EXPECT_EQ(ValuesOf("HKEY_USERS\\C"), "");
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER"), "");
}

TEST(Import, OpenReadKeyResult) {
  TTestMachine machine;
  TTestIORegistry io;
  // The registry starts empty, so opening this path also creates it.
  EXPECT_TRUE(io._OpenReadKey("[HKEY_CURRENT_USER\\New\\Key]"));
  EXPECT_EQ(io.Registry().CurrentPath(), "New\\Key");
  // A bare root gives false, yet that is no reason to drop the data after it: in KeyLines the
  // values behind such a line are written to the root.
  EXPECT_FALSE(io._OpenReadKey("[HKEY_CURRENT_USER\\]"));
  EXPECT_FALSE(io._OpenReadKey("["));
  EXPECT_FALSE(io._OpenReadKey(""));
  EXPECT_FALSE(io._OpenReadKey("[HKEY_USERS\\a\\\\b]"));
  // The last call failed on the doubled delimiter, and the key opened by the first call must not
  // still be open, or data would go to the wrong place.
  EXPECT_EQ(io.Registry().CurrentKey(), 0u);
}

TEST(Import, LineKinds) {
  TTestMachine machine;
  TTestIORegistry io;
  // Blanks and tabs in front are ignored, but the header must match to its last character and in
  // case, so one blank behind it makes the line unknown. Key, data and comment lines are told by
  // their first character alone: "[X" needs no closing bracket.
  const std::pair<const char*, TRegLineKind> cases[] = {
      {"REGEDIT4", rlkHEADER},
      {"  \tREGEDIT4", rlkHEADER},
      {"REGEDIT4 ", rlkUNKNOWN},
      {"regedit4", rlkUNKNOWN},
      {"", rlkUNKNOWN},
      {" \t", rlkUNKNOWN},
      {"[HKEY_USERS\\A]", rlkKEY},
      {"  [X", rlkKEY},
      {"\"a\"=\"b\"", rlkDATA},
      {"\t\"a\"", rlkDATA},
      {";comment", rlkCOMMENT},
      {"@=\"x\"", rlkUNKNOWN},
      {"Windows Registry Editor Version 5.00", rlkUNKNOWN},
  };
  for (const auto& [line, kind] : cases) {
    // Set to a kind that most rows do not expect, so a call that leaves the result alone is
    // noticed.
    TRegLineKind got = rlkHEADER;
    io._WhatIsThisLine(line, got);
    EXPECT_EQ(got, kind) << '"' << line << '"';
  }
  io.SetRegHeader("MY HEADER");
  TRegLineKind got = rlkKEY;
  io._WhatIsThisLine("MY HEADER", got);
  EXPECT_EQ(got, rlkHEADER);
}

TEST(Import, CustomCharactersAndPrefixes) {
  TTestMachine machine;
  TTestIORegistry io;
  io.SetRootStart('<');
  io.SetRootEnd('>');
  io.SetKeyLevelDelim('/');
  io.SetStringStartEndChar('\'');
  io.SetDataNameValueDelim(':');
  io.SetHexIntPrefix("int ");
  io.SetBinaryPrefix("bytes ");
  io.SetImportSource(eiProperty);
  // The number is still read as hex with the new prefix: 10 is sixteen, stored as 10 00 00 00. The
  // bytes need no commas between them. With ' as the string character and : as the delimiter, the
  // double quotes and the equals sign in the last line are plain text and are kept.
  io.RegistryData().SetText("<HKEY_USERS/Custom>\n'i':int 10\n'b':bytes 0102\n's':'a=\"b\"'\n");
  ASSERT_TRUE(io.ImportRegistry());
  EXPECT_EQ(ValuesOf("HKEY_USERS\\Custom"), "i=4:10000000\nb=3:0102\ns=1:\"a=\"b\"\"\n");
}

TEST(Import, EmptyRegistryDataChangesNothing) {
  TTestMachine machine("[HKEY_CURRENT_USER\\Kept]\n\"v\"=\"1\"\n");
  TTestIORegistry io;
  io.SetImportSource(eiProperty);
  // The file name is not used while the source is the property, so no file is needed, and having
  // no lines counts as success.
  EXPECT_TRUE(io.ImportRegistry("ignored.reg", true));
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\Kept"), "v=1:\"1\"\n");
  // The one subkey is Kept, so the import has made no key of its own.
  EXPECT_EQ(platform::CurrentMachine().Registry.Root(platform::HKEY_CURRENT_USER)->Subkeys().size(), 1u);
}

TEST(Import, FromFile) {
  TTestMachine machine;
  TScratchDir dir("import");
  // The last line has no line break and must still be imported.
  platform::WriteHostFile(dir.File("in.reg"), "REGEDIT4\r\n\r\n[HKEY_USERS\\F]\r\n\"a\"=dword:00000001\r\n\"b\"=\"x\"");
  TTestIORegistry io;
  io.SetFileName(dir.File("in.reg"));
  EXPECT_TRUE(io.ImportRegistry());
  EXPECT_EQ(ValuesOf("HKEY_USERS\\F"), "a=4:01000000\nb=1:\"x\"\n");
  // The import leaves the registry at the last key it opened.
  EXPECT_EQ(io.Registry().CurrentPath(), "F");
}

TEST(Import, MissingFileShowsTheMessage) {
  TTestMachine machine;
  TScratchDir dir("import-missing");
  std::vector<std::string> shown;
  // The hook receives the text in place of a message box, so the test can run unattended.
  SetMessageBoxHook([&](const std::string& text) { shown.push_back(text); });
  TTestIORegistry io;
  const std::string missing = dir.File("none.reg");
  const bool result = io.ImportRegistry(missing, false);
  // An empty name makes this the path of the folder itself. It exists but is not a file, and is
  // reported the same way.
  const bool folder = io.ImportRegistry(dir.File(""), false);
  // The hook refers to a local variable and must be gone before the function ends. The ASSERT
  // below can return early, so it is removed ahead of the checks.
  SetMessageBoxHook(nullptr);
  EXPECT_FALSE(result);
  EXPECT_FALSE(folder);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "File \"" + missing + "\" not found.");
  EXPECT_TRUE(platform::CurrentMachine().Registry.Root(platform::HKEY_CURRENT_USER)->Subkeys().empty());
}

TEST(Import, ExportedTextImportsBack) {
  const char* tree = R"(
[HKEY_CURRENT_USER\Round\Trip]
@="default"
"s"="text"
"x"=str(2):"%windir%"
"d"=dword:8000001a
"b"=hex:00,ff
[HKEY_CURRENT_USER\Round\Trip\Sub]
"n"=dword:00000000
)";
  std::vector<std::string> exported;
  {
    // The block ends the first machine before TImported makes its own, so the values found later
    // can come from the imported lines alone. The lines are copied out because io goes with the
    // block.
    TTestMachine machine(tree);
    TTestIORegistry io;
    io.SetExportDestination(eiProperty);
    ASSERT_TRUE(io.ExportRegistry("HKEY_CURRENT_USER", "Round"));
    exported = io.RegistryData().Items();
  }
  TImported run(exported);
  // Not all types survive the trip: "x" starts as an expandable string and comes back as type 1,
  // because the export writes both kinds alike. The number 8000001a keeps its high bit and is
  // stored as 1A 00 00 80.
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\Round\\Trip"),
            "=1:\"default\"\ns=1:\"text\"\nx=1:\"%windir%\"\nd=4:1A000080\nb=3:00FF\n");
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\Round\\Trip\\Sub"), "n=4:00000000\n");
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\Round"), "");
}

}  // namespace
