// Exclusion-file lines and the scanner's exclusion test.
#include <gtest/gtest.h>

#include "engine/Exclusions.h"
#include "engine/RegistryScanner.h"
#include "engine/ResourceFiles.h"
#include "engine/ScanResources.h"
#include "fixtures/TestMachine.h"
#include "platform/registry/RegistryTypes.h"
#include "sysinfo/SystemInformation.h"

using namespace engine;
using platform::TStringList;

// Leading blanks go before the semicolon test, so an indented ; still starts a comment, while "x
// ;y" keeps its semicolon. Text is cut at the first //, and blanks and control characters at the
// end are trimmed. A blank line adds nothing, but a line with just a // note adds an empty entry;
// the exclusion test matches nothing with such an entry. CR, LF and CRLF each end a line.
TEST(ExcludeLines, LineRules) {
  const struct {
    const char* Text;
    std::vector<std::string> Entries;
  } cases[] = {
      {"  ; a comment", {}},
      {";", {}},
      {"", {}},
      {"   \t \r\n\r\n", {}},
      {"HKEY_USERS\\x // note", {"HKEY_USERS\\x"}},
      {"// only a note", {""}},
      {"  \tHKEY_CURRENT_USER\\Software\\Acme \x01", {"HKEY_CURRENT_USER\\Software\\Acme"}},
      {"a//b//c", {"a"}},
      {"x ;y", {"x ;y"}},
      {"one\rtwo\nthree\r\nfour", {"one", "two", "three", "four"}},
      {"first\n; skipped\n  second  //x\n", {"first", "second"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    AddExcludeLines(c.Text, list);
    EXPECT_EQ(list.Items(), c.Entries) << c.Text;
  }
}

// Entries go behind those already there and duplicates stay, so several files can be loaded into
// one list.
TEST(ExcludeLines, AppendsToTheList) {
  TStringList list;
  list.Add("kept");
  AddExcludeLines("new\nkept\n", list);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"kept", "new", "kept"}));
}

// Neither a file with unreadable contents nor a missing one clears the list or adds to it; the
// good file loaded afterwards still appends its entry.
TEST(ExcludeLines, LoadExcludesAddsNothingForAFileThatDoesNotUnpack) {
  engine_tests::TScratchDir dir;
  TScanResources r(dir.File("none"), dir.File("none"));
  TStringList list;
  list.Add("before");
  r.LoadExcludes(dir.Write("bad.dat", "xxbad"), list);
  r.LoadExcludes(dir.File("missing.dat"), list);
  EXPECT_EQ(list.Items(), std::vector<std::string>{"before"});
  r.LoadExcludes(dir.Write("ok.dat", engine_tests::ResourceBytes("a\n;b\n")), list);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"before", "a"}));
}

namespace {
class IsExcludeTest : public ::testing::Test {
 protected:
  // FDir is declared above FResources and so is built first, which this initialiser relies on.
  // Neither resource file exists.
  IsExcludeTest() : FResources(FDir.File("none"), FDir.File("none")) {}
  // Runs an empty scan so the scanner holds the resources, as after a host's run.
  void Hold(const std::vector<std::string>& entries) {
    TStringList list;
    for (const auto& e : entries) list.Add(e);
    FResources.SetExcludes(list);
    // No category is asked for, so nothing is scanned; the call just hands over the resources.
    // FResources is declared before FScan and therefore outlives it.
    FScan.Scan({}, &FSystemInfo, &FResources);
  }
  bool Excluded(uint32_t root, const char16_t* key, const char16_t* value = u"", const char16_t* data = u"") {
    return FScan.IsExclude(root, key, value, data);
  }

  testing_support::TTestMachine FMachine;
  engine_tests::TScratchDir FDir;
  sysinfo::TSystemInfoEx FSystemInfo;
  TScanResources FResources;
  TRegistryScan FScan;
};
}  // namespace

// The entry would match the root's name, but no scan has handed the resources to the scanner yet.
// Calling Hold here would defeat the test.
TEST_F(IsExcludeTest, FalseWithoutResources) {
  TStringList list;
  list.Add("HKEY");
  FResources.SetExcludes(list);
  EXPECT_FALSE(Excluded(platform::HKEY_LOCAL_MACHINE, u"\\SOFTWARE"));
}

TEST_F(IsExcludeTest, EntriesAreFragmentsOfTheFullTextIgnoringCaseOfAToZ) {
  Hold({"acme\\x", "Software\\ACME"});
  // The text is hkey_local_machine\software\acme\\ (two backslashes for the empty value name and data).
  EXPECT_TRUE(Excluded(platform::HKEY_LOCAL_MACHINE, u"\\SOFTWARE\\Acme"));
  // The new list replaces the old one: "Software\ACME" matched a moment ago and no longer counts.
  Hold({"acme\\x"});
  EXPECT_FALSE(Excluded(platform::HKEY_LOCAL_MACHINE, u"\\SOFTWARE\\Acme"));

  // The text searched is root name, key, backslash, value, backslash, data. For example, \Run with
  // value Tool and data c:\t.exe gives hkey_current_user\run\tool\c:\t.exe, which contains
  // \run\tool\. An entry for a key thus covers its subkeys too. An empty entry matches nothing,
  // though an empty string is part of any text. Entries are UTF-8, the arguments UTF-16.
  const struct {
    std::string Entry;
    uint32_t Root;
    const char16_t* Key;
    const char16_t* Value;
    const char16_t* Data;
    bool Excluded;
  } cases[] = {
      {"HKEY_CURRENT_USER\\Software\\Acme", platform::HKEY_CURRENT_USER, u"\\Software\\Acme\\Tools", u"v", u"", true},
      {"HKEY_CURRENT_USER\\Software\\Acme", platform::HKEY_LOCAL_MACHINE, u"\\Software\\Acme", u"", u"", false},
      {"acme\\\\", platform::HKEY_LOCAL_MACHINE, u"\\SOFTWARE\\Acme", u"", u"", true},
      {"\\path\\\\c:\\app.exe", platform::HKEY_CLASSES_ROOT, u"\\x\\path", u"", u"C:\\App.exe", true},
      {"\\run\\tool\\", platform::HKEY_CURRENT_USER, u"\\Run", u"Tool", u"c:\\t.exe", true},
      {"", platform::HKEY_LOCAL_MACHINE, u"\\SOFTWARE", u"", u"", false},
      // Only A to Z fold: É and é differ.
      {"caf\xC3\x89", platform::HKEY_CURRENT_USER, u"\\caf\u00E9", u"", u"", false},
      {"caf\xC3\xA9", platform::HKEY_CURRENT_USER, u"\\CAF\u00E9", u"", u"", true},
      // An unknown root contributes no name.
      {"\\orphan\\", 0x80000004u, u"\\orphan", u"", u"", true},
      {"hkey_performance_data", 0x80000004u, u"\\orphan", u"", u"", false},
  };
  for (const auto& c : cases) {
    Hold({c.Entry});
    EXPECT_EQ(Excluded(c.Root, c.Key, c.Value, c.Data), c.Excluded) << c.Entry;
  }
}

// The empty and the unmatched entry come first, so the search must go on past them to reach the
// third.
TEST_F(IsExcludeTest, AnyEntryOfTheListMatches) {
  Hold({"", "nothing here", "SHAREDDLLS"});
  EXPECT_TRUE(Excluded(platform::HKEY_LOCAL_MACHINE, u"\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
                       u"c:\\x.dll"));
  EXPECT_FALSE(Excluded(platform::HKEY_LOCAL_MACHINE, u"\\Software"));
}
