// Mounting hive files: the real hives' figures, names, types and data kept whole, refusal of bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HiveLibraryMount.h"
#include "HiveTestData.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/Machine.h"
#include "platform/registry/KeyTrees.h"
#include "platform/registry/RegData.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;
using hivetest::SharedHive;

namespace {

// Declares a variable and may skip, so it has to stand as statements of its own in a test body,
// not as the body of an unbraced if. GTEST_SKIP returns from the enclosing function: used inside a
// loop, one absent hive ends the whole test, not just that round.
#define REQUIRE_HIVE(var, name)             \
  const std::string var = SharedHive(name); \
  if (var.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA

// Named leaves out values with an empty name, which are the default values of their keys.
struct TCount {
  size_t Keys = 0, Values = 0, Named = 0;
};
// Adds to the totals it is given, so the caller starts from a zeroed TCount. The key passed in
// counts too: a key with two subkeys that have none themselves gives 3.
void CountBelow(const TRegKeyNode& n, TCount& c) {
  ++c.Keys;
  c.Values += n.Values().size();
  for (const auto& v : n.Values()) c.Named += !v.Name.empty();
  for (const auto& s : n.Subkeys()) CountBelow(*s, c);
}

}  // namespace

TEST(HiveFile, RealHivesGiveTheirFigures) {
  const struct {
    const char* File;
    const char* Mount;
    size_t Keys, Named;  // the README's value figures leave out default values; 0: not given
  } cases[] = {
      {"SYSTEM", "HKLM\\SYSTEM", 30756, 72784},
      {"NTUSER.DAT", "HKCU", 1812, 3488},
      {"UsrClass.dat", "HKCU\\Software\\Classes", 6205, 0},
  };
  for (const auto& c : cases) {
    REQUIRE_HIVE(file, c.File);
    TRegistryStore store;
    const THiveInfo info = MountHive(store, c.Mount, file);
    EXPECT_EQ(info.Keys, c.Keys) << c.File;
    TCount seen;
    CountBelow(*store.FindFullName(c.Mount), seen);
    // A zero in the table means there is no figure to compare with, as for UsrClass.dat; its
    // totals are still checked against what the mount reported.
    if (c.Named) {
      EXPECT_EQ(seen.Named, c.Named) << c.File;
    }
    EXPECT_EQ(seen.Keys, info.Keys) << c.File << ": the store holds what was read";
    EXPECT_EQ(seen.Values, info.Values) << c.File;
  }
}

TEST(HiveFile, KnownValuesReadBackWithTheirTypes) {
  REQUIRE_HIVE(system, "SYSTEM");
  TMachine machine;
  // The TRegistry below is handed no machine, so it reaches this one through the scope object,
  // which has to live as long as reg is used.
  TScopedMachine scope(machine);
  MountHive(machine.Registry, "HKEY_LOCAL_MACHINE\\SYSTEM", system);
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\SYSTEM\\Select"));
  EXPECT_EQ(reg.GetDataType("Current"), rdInteger);
  EXPECT_EQ(reg.ReadInteger("Current"), 1);
  EXPECT_EQ(reg.ReadInteger("LastKnownGood"), 2);
  // The leading backslash makes the path start at the root key. Select is still open here, and a
  // path without it would be looked up below that key.
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\SYSTEM\\ControlSet001\\Control\\IDConfigDB\\Hardware Profiles\\0001"));
  EXPECT_EQ(reg.GetDataType("FriendlyName"), rdString);
  EXPECT_EQ(reg.ReadString("FriendlyName"), "Undocked Profile");
  // Stored as the hive has it: UTF-16LE with the terminator.
  const TRegValue* v =
      machine.Registry.FindFullName("HKLM\\SYSTEM\\ControlSet001\\Control\\IDConfigDB\\Hardware Profiles\\0001")
          ->FindValue("FriendlyName");
  ASSERT_NE(v, nullptr);
  // Comparing the raw bytes shows what ReadString cannot, such as a terminator lost on the way.
  EXPECT_EQ(v->Data, StringRegData("Undocked Profile"));
}

TEST(HiveFile, UnusualTypesAndOverlongDataAreKeptWhole) {
  const std::string dir = hivetest::ScratchDirectory("unusual-types");
  const std::string file = dir + "/odd.hive";
  // Twice the four bytes a REG_DWORD normally has; the surplus must not be cut off to fit the
  // type.
  const std::vector<uint8_t> eight = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<uint8_t> big(20000, 0xAB);                 // beyond one data cell: stored in segments
  const std::vector<uint8_t> latin = {'c', 0, 0xE9, 0, 0, 0};  // "cé" in UTF-16LE
  // The types 0x00100000 and 0xFFFF0001 are not among the predefined ones, and the second is
  // -65535 when held in a signed 32-bit integer, so a reader that maps or narrows types would
  // alter them. "Negative" also has no data at all, and the value with the empty name is the key's
  // default value.
  if (!hivetest::WriteTestHive(file, {{"Odd",
                                       {{"LongDword", REG_DWORD, eight},
                                        {"Custom", 0x00100000u, {9, 9}},
                                        {"Negative", 0xFFFF0001u, {}},
                                        {"Big", REG_BINARY, big},
                                        {"Text", REG_SZ, latin},
                                        {"", REG_SZ, hivetest::Utf16z("default")}}},
                                      {"Odd\\Caf\xC3\xA9", {}}}))
    GTEST_SKIP() << "shared hive data not found";
  TRegistryStore store;
  MountHive(store, "HKU\\Test", file);
  const TRegKeyNode* odd = store.FindFullName("HKEY_USERS\\Test\\Odd");
  ASSERT_NE(odd, nullptr);
  // Has to stop the test on a mismatch, because the loop below indexes the values up to the sixth.
  ASSERT_EQ(odd->Values().size(), 6u);
  const struct {
    const char* Name;
    uint32_t Type;
    std::vector<uint8_t> Data;
  } want[] = {{"LongDword", REG_DWORD, eight}, {"Custom", 0x00100000u, {9, 9}},
              {"Negative", 0xFFFF0001u, {}},   {"Big", REG_BINARY, big},
              {"Text", REG_SZ, latin},         {"", REG_SZ, hivetest::Utf16z("default")}};
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(odd->Values()[i].Name, want[i].Name) << "values keep the hive's order";
    EXPECT_EQ(odd->Values()[i].Type, want[i].Type) << want[i].Name;
    EXPECT_EQ(odd->Values()[i].Data, want[i].Data) << want[i].Name;
  }
  ASSERT_EQ(odd->Subkeys().size(), 1u);
  EXPECT_EQ(odd->Subkeys()[0]->Name(), "Caf\xC3\xA9") << "a Latin-1 name becomes UTF-8";
}

TEST(HiveFile, DamagedOrForeignFilesAreRefusedAndNothingIsMounted) {
  REQUIRE_HIVE(corrupted, "corrupted_system_hive");
  const std::string dir = hivetest::ScratchDirectory("refused");
  const std::string text = dir + "/notes.txt";
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the mount reads it.
  std::ofstream(text) << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n";
  const std::string truncated = dir + "/truncated.hive";
  {
    std::ifstream in(corrupted, std::ios::binary);
    // Only the first 4096 bytes are kept, which is the length of a hive's base block: the header
    // is there, but no bins follow it.
    std::string head(4096, '\0');
    in.read(head.data(), 4096);
    std::ofstream(truncated, std::ios::binary) << head;
  }
  const struct {
    std::string File;
    const char* Says;
  } cases[] = {
      {corrupted, "not a registry hive, or damaged ("},
      {text, "not a registry hive, or damaged ("},
      {truncated, "registry hive"},
      {dir + "/missing.hive", "cannot open the registry hive (No such file or directory)"},
      {dir, "registry hive"},
  };
  for (const auto& c : cases) {
    TRegistryStore store;
    // A successful mount replaces what stands at its path, so this key tells whether a refused
    // file was turned down before the store was touched.
    store.CreateFullName("HKLM\\SYSTEM\\Before")->SetValue("kept", REG_DWORD, DwordRegData(7));
    try {
      MountHive(store, "HKLM\\SYSTEM", c.File);
      ADD_FAILURE() << c.File << " was mounted";
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, c.File);
      // Only a part of the message is compared, since the detail after the opening bracket depends
      // on what was found wrong with the file.
      EXPECT_NE(e.What.find(c.Says), std::string::npos) << e.what();
    }
    const TRegKeyNode* system = store.FindFullName("HKLM\\SYSTEM");
    // One subkey means that Before is still there and that no part of the bad hive was left beside
    // it.
    ASSERT_EQ(system->Subkeys().size(), 1u) << c.File;
    EXPECT_NE(system->FindSubkey("Before")->FindValue("kept"), nullptr);
  }
}

// A root alone is a valid mount path, and the hive's root key then takes the place of that root.
// Root names are accepted in either case, and one backslash at the end of a longer path is
// ignored.
TEST(HiveFile, MountPathsTakeShortAndFullRootNames) {
  REQUIRE_HIVE(ntuser, "NTUSER.DAT");
  const struct {
    const char* Mount;
    const char* FindAs;
  } good[] = {
      {"HKCU", "HKEY_CURRENT_USER\\Software"},
      {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\Software"},
      {"hku\\S-1-5-21-1", "HKEY_USERS\\S-1-5-21-1\\Software"},
      {"HKLM\\Deep\\Er\\", "HKEY_LOCAL_MACHINE\\Deep\\Er\\Software"},
  };
  for (const auto& g : good) {
    TRegistryStore store;
    MountHive(store, g.Mount, ntuser);
    EXPECT_NE(store.FindFullName(g.FindAs), nullptr) << g.Mount;
  }
  // Refused are an unknown root, a root followed by a backslash and nothing else, an empty name
  // between two backslashes, an empty path, and HKEY_DYN_DATA, which is not a root to mount under.
  for (const char* bad : {"HKXX\\Software", "HKLM\\", "HKLM\\a\\\\b", "", "HKEY_DYN_DATA\\x"}) {
    TRegistryStore store;
    EXPECT_THROW(MountHive(store, bad, ntuser), EInputError) << bad;
  }
  TRegistryStore store;
  // The option has the form path=file: the first one lacks the equals sign, the second the path
  // before it.
  EXPECT_THROW(MountHiveOption(store, "HKCU"), EInputError);
  EXPECT_THROW(MountHiveOption(store, "=file"), EInputError);
  EXPECT_EQ(MountHiveOption(store, "HKU\\x=" + ntuser).Keys, 1812u);
}

TEST(HiveFile, MountingReplacesWhatWasThereAndClosesItsHandles) {
  REQUIRE_HIVE(ntuser, "NTUSER.DAT");
  TMachine machine;
  TScopedMachine scope(machine);
  LoadRegistrationText(machine.Registry,
                       "REGEDIT4\r\n[HKEY_USERS\\Mounted\\Old]\r\n\"v\"=\"x\"\r\n[HKEY_USERS\\Other]\r\n", "t.reg");
  TRegistry reg;
  reg.SetRootKey(HKEY_USERS);
  // Opened before the mount and without leave to create the key, so reg holds a handle to a key
  // that the mount is about to remove.
  ASSERT_TRUE(reg.OpenKey("\\mounted\\Old", false));
  MountHive(machine.Registry, "HKU\\MOUNTED", ntuser);
  // The handle must not go on giving the old data: "v" was "x" before the mount and now reads as
  // empty.
  EXPECT_EQ(reg.ReadString("v"), "") << "the old key is gone";
  EXPECT_EQ(machine.Registry.FindFullName("HKU\\Mounted\\Old"), nullptr);
  EXPECT_NE(machine.Registry.FindFullName("HKU\\Mounted\\Software"), nullptr);
  EXPECT_NE(machine.Registry.FindFullName("HKU\\Other"), nullptr) << "neighbours stay";
  // The mount path said MOUNTED, and the lookup took it for the key that was there, whose content
  // is replaced while its name stays.
  EXPECT_EQ(machine.Registry.Root(HKEY_USERS)->Subkeys()[0]->Name(), "Mounted") << "existing spelling kept";
}

// yarp's BogusKeyNamesHive holds the key "testnu\0l": a name is all its characters, a NUL inside being one of
// them, in Latin-1 and in UTF-16 names alike, so the key beside it that the cut name would be stays another.
TEST(HiveFile, NamesKeepWhatFollowsANul) {
  const std::string file = hivetest::ScratchDirectory("odd-names") + "/odd.hive";
  if (!hivetest::WriteOddNamesHive(file)) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  TRegistryStore store;
  MountHive(store, "HKU\\Odd", file);
  const TRegKeyNode* names = store.FindFullName("HKU\\Odd\\Names");
  ASSERT_NE(names, nullptr);
  std::vector<std::string> subkeys;
  for (const auto& s : names->Subkeys()) subkeys.push_back(s->Name());
  // Names with a NUL are built with an explicit length, because a plain literal would end at the
  // NUL. The length counts UTF-8 bytes: "wide", the NUL and one three-byte character make 4 + 1 +
  // 3 = 8. The vector is compared as a whole, so the order of the subkeys is checked as well.
  const std::vector<std::string> want = {std::string(1, '\0'),
                                         "\"quoted\"",
                                         "a]b",
                                         std::string("end\0", 4),
                                         "testnu",
                                         std::string("testnu\0l", 8),
                                         "trailing space ",
                                         std::string("wide\0\xE5\x90\x8D", 8),
                                         "x]\r\ny"};
  EXPECT_EQ(subkeys, want);

  // Looking up the short name must give the short key. Its single value and lack of subkeys show
  // that nothing of the longer key, which has two values and a subkey, was merged into it.
  const TRegKeyNode* cut = names->FindSubkey("testnu");
  ASSERT_NE(cut, nullptr);
  ASSERT_EQ(cut->Values().size(), 1u);
  EXPECT_EQ(cut->Values()[0].Name, "plain");
  EXPECT_EQ(cut->Subkeys().size(), 0u);
  const TRegKeyNode* whole = names->FindSubkey(std::string("testnu\0l", 8));
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(whole->Values().size(), 2u);
  EXPECT_EQ(whole->Values()[0].Name, "whole");
  EXPECT_EQ(whole->Values()[1].Name, std::string("va\0lue", 6)) << "a Latin-1 value name";
  EXPECT_EQ(whole->Values()[1].Data, hivetest::Utf16z("latin"));
  EXPECT_NE(whole->FindSubkey("below"), nullptr);
  const TRegKeyNode* wide = names->FindSubkey(std::string("wide\0\xE5\x90\x8D", 8));
  ASSERT_NE(wide, nullptr);
  ASSERT_EQ(wide->Values().size(), 1u);
  EXPECT_EQ(wide->Values()[0].Name, std::string("wert\0\xE2\x82\xAC", 8)) << "a UTF-16 value name";

  // libhivex's names, whole as its lengths give them, are the same.
  TRegistryStore library;
  hivetest::LibraryMountHive(library, "HKU\\Odd", file);
  std::string where;
  // Two readers that share no mistake in cutting names have to agree on the tree; the comparison
  // of the saved text below adds the spelling of the names.
  EXPECT_TRUE(SameKeyTree(*library.FindFullName("HKU\\Odd"), *store.FindFullName("HKU\\Odd"), &where)) << where;
  EXPECT_EQ(SaveRegistrationText(library), SaveRegistrationText(store));
}

// Windows never writes two subkeys, or two values, whose names it takes for one; a hive that holds them is
// damaged, and merging them would lose one's content for good once written back. The second entry of each
// pair is renamed to collide with the first.
TEST(HiveFile, TwoEntriesOfOneNameAreRefusedNamingTheKey) {
  const std::string dir = hivetest::ScratchDirectory("duplicates");
  // Each pair starts out with different names, so the hive is first written as a valid one; the
  // collision comes from the renames alone.
  const std::vector<hivetest::TTestKey> keys = {
      {"Software\\Dup1", {{"first", REG_DWORD, DwordRegData(1)}}},
      {"Software\\Dup2", {{"second", REG_DWORD, DwordRegData(2)}}},
      {"Software\\Values", {{"val1", REG_SZ, hivetest::Utf16z("one")}, {"val2", REG_SZ, hivetest::Utf16z("two")}}},
  };
  // A message gives the name once when both spellings are the same, and both names, the earlier
  // entry first, when they differ in case. The key is named by its path inside the hive, without
  // the mount path.
  const struct {
    const char* Case;
    std::vector<hivetest::TRename> Renames;
    const char* Says;
  } cases[] = {
      {"two subkeys of one name",
       {{"Dup2", "Dup1"}},
       "damaged registry hive: two subkeys named 'Dup1' at key 'Software'"},
      {"names that differ in case only",
       {{"Dup2", "DUP1"}},
       "damaged registry hive: two subkeys named 'Dup1' and 'DUP1' at key 'Software'"},
      {"two values of one name",
       {{"val2", "val1"}},
       "damaged registry hive: two values named 'val1' at key 'Software\\Values'"},
      {"values that differ in case only",
       {{"val2", "VAL1"}},
       "damaged registry hive: two values named 'val1' and 'VAL1' at key 'Software\\Values'"},
  };
  for (const auto& c : cases) {
    const std::string file = dir + "/damaged.hive";
    if (!hivetest::WriteRenamedTestHive(file, keys, c.Renames))
      GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    // Both ways of mounting must refuse the hive with the same words, so a difference between the
    // two readers shows up here.
    for (const bool throughLibrary : {false, true}) {
      TRegistryStore store;
      store.CreateFullName("HKU\\Mounted\\Before");
      try {
        throughLibrary ? hivetest::LibraryMountHive(store, "HKU\\Mounted", file)
                       : MountHive(store, "HKU\\Mounted", file);
        ADD_FAILURE() << c.Case << " was mounted";
      } catch (const EInputError& e) {
        EXPECT_EQ(e.Source, file);
        // The whole message is compared, not a part of it, so a change of wording in either reader
        // has to be made in both and in the table above.
        EXPECT_EQ(e.What, c.Says) << c.Case << (throughLibrary ? " (libhivex)" : "");
      }
      // Mounting replaces the content of HKU\Mounted, so this key survives only if the duplicate
      // was found before anything was put into the store.
      EXPECT_NE(store.FindFullName("HKU\\Mounted\\Before"), nullptr) << c.Case << ": nothing mounted";
    }
  }
  // Without the collision the same hive mounts.
  const std::string good = dir + "/good.hive";
  // This hive goes through the same renaming step, only to a name that is free, which shows that
  // the refusals above come from the collision and not from the renaming.
  ASSERT_TRUE(hivetest::WriteRenamedTestHive(good, keys, {{"Dup2", "Dup3"}}));
  TRegistryStore store;
  // The five are the hive's root, Software, Dup1, the renamed Dup3 and Values; Software is not in
  // the list of keys but comes into being as their parent.
  EXPECT_EQ(MountHive(store, "HKU\\Mounted", good).Keys, 5u);
}
