// The limits Windows keeps, held by the registry store whatever the way in: the registry calls, TRegistry and
// hive mounting refuse keys deeper than 512 levels and names past 255 or 16,383 characters, and make nothing;
// every walk over a tree at those limits completes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RegistryScan.h"
#include "fixtures/TestMachine.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/hives/HiveTestData.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/registry/RegApi.h"
#include "platform/registry/RegData.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"
#include "regfiles/IORegistryEx.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInfoEx.h"

using namespace platform;
using testing_support::TTestMachine;

namespace {

// Drives the registry store through its different entrances, the registry calls, TRegistry, Graft
// and MountHive, with input just inside and just outside the depth and name limits. Levels and
// Ideographs build the paths and names. Most refusals are checked by saving the store as
// registration text before and after, so a partly made path would show up. The last test builds
// one tree at the full depth and sends it through saving, loading, exporting, scanning and
// deleting.
std::string Levels(size_t n, const std::string& name = "k") {
  std::string path;
  for (size_t i = 0; i < n; ++i) path += (i ? "\\" : "") + name;
  return path;
}

// 128 ideographs: 384 bytes but 128 UTF-16 units, well inside the limit as Windows counts.
std::string Ideographs(size_t n) {
  std::string s;
  // Each adds three UTF-8 bytes but one UTF-16 unit, so Ideographs(256) is 768 bytes and 256
  // characters.
  for (size_t i = 0; i < n; ++i) s += "\xE6\x88\x91";
  return s;
}

// Uses its own stack instead of recursion, so depth costs no call stack. The top key counts too: a
// chain of 512 keys below it gives 513. The stack holds borrowed pointers, so the tree must not
// change during the walk.
size_t KeyCount(const TRegKeyNode& top) {
  size_t n = 1;
  for (std::vector<const TRegKeyNode*> pending{&top}; !pending.empty();) {
    const TRegKeyNode* k = pending.back();
    pending.pop_back();
    for (const auto& s : k->Subkeys()) {
      ++n;
      pending.push_back(s.get());
    }
  }
  return n;
}

struct TCreateCase {
  const char* Name;
  std::string Path;  // below HKEY_LOCAL_MACHINE
  LONG Expected;
};

}  // namespace

TEST(RegistryLimits, RegCreateKeyRefusesPastTheLimitsAndMakesNothing) {
  // Each path starts with a different key, because successful rows stay in the registry and a
  // shared first key would blur which row made what. The row with 254 letters and one ideograph is
  // 255 characters in 257 bytes, and must succeed.
  const std::vector<TCreateCase> cases = {
      {"512 levels", Levels(512), ERROR_SUCCESS},
      {"513 levels", Levels(513, "d"), ERROR_INVALID_PARAMETER},
      {"100,000 levels", Levels(100000, "e"), ERROR_INVALID_PARAMETER},
      {"a name of 255 characters", "n\\" + std::string(255, 'n'), ERROR_SUCCESS},
      {"a name of 255 characters, one of them 3 bytes", "u\\" + std::string(254, 'u') + Ideographs(1), ERROR_SUCCESS},
      {"a name of 128 ideographs in 384 bytes", "w\\" + Ideographs(128), ERROR_SUCCESS},
      {"a name of 256 characters", "l\\" + std::string(256, 'l'), ERROR_INVALID_PARAMETER},
      {"a name of 256 ideographs", "i\\" + Ideographs(256), ERROR_INVALID_PARAMETER},
      {"a long name deep in the path", "m\\a\\b\\" + std::string(300, 'm') + "\\c", ERROR_INVALID_PARAMETER},
  };
  TTestMachine m;
  for (const auto& c : cases) {
    // Taken anew for each row, since earlier successful rows have changed the registry.
    const std::string before = SaveRegistrationText(m->Registry);
    HKEY h = 0;
    bool created = false;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, c.Path, KEY_ALL_ACCESS, &h, &created), c.Expected) << c.Name;
    if (c.Expected == ERROR_SUCCESS) {
      EXPECT_NE(h, 0u) << c.Name;
      EXPECT_TRUE(created) << c.Name;
      EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
    } else {
      EXPECT_EQ(h, 0u) << c.Name;
      EXPECT_FALSE(created) << c.Name;
      // Not even the keys above the one at fault are made.
      EXPECT_EQ(SaveRegistrationText(m->Registry), before) << c.Name;
    }
  }
  // Shows that refused calls left no handle open either; the successful ones were closed in the
  // loop.
  EXPECT_EQ(m->Registry.OpenHandleCount(), 0u);
}

TEST(RegistryLimits, DepthCountsFromTheRootWhateverKeyTheCallStartsFrom) {
  TTestMachine m;
  HKEY deep = 0;
  // Sets the start at level 500, so 13 more levels would reach 513 and 12 more reach exactly 512.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Levels(500), KEY_ALL_ACCESS, &deep), ERROR_SUCCESS);
  HKEY h = 0;
  EXPECT_EQ(RegCreateKeyExA(deep, Levels(13, "r"), KEY_ALL_ACCESS, &h), ERROR_INVALID_PARAMETER);
  // The refused path must not leave even its first key, which on its own would have been within
  // the limit.
  EXPECT_EQ(RegOpenKeyExA(deep, "r", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegCreateKeyExA(deep, Levels(12, "r"), KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
  RegCloseKey(h);
  // Existing keys past the limit's edge still open; only new ones are refused.
  EXPECT_EQ(RegCreateKeyExA(deep, Levels(12, "r"), KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
  RegCloseKey(h);
  RegCloseKey(deep);
}

TEST(RegistryLimits, ValueNamesPastTheLimitAreRefused) {
  TTestMachine m;
  HKEY h = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "V", KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
  // The text "x" with its terminating zero, hence the size of 2 passed below.
  const uint8_t data[] = {'x', 0};
  EXPECT_EQ(RegSetValueExA(h, std::string(16383, 'v'), REG_SZ, data, 2), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(h, std::string(16384, 'w'), REG_SZ, data, 2), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(h, Ideographs(16384), REG_SZ, data, 2), ERROR_INVALID_PARAMETER);
  // Only the 16383-character name was stored; the two refused calls added no value.
  EXPECT_EQ(m->Registry.FindFullName("HKCU\\V")->Values().size(), 1u);
  RegCloseKey(h);
}

TEST(RegistryLimits, TRegistryReportsTheRefusal) {
  TTestMachine m;
  TRegistry reg;
  // The leading backslash makes the path start at the root key, which is HKEY_CURRENT_USER unless
  // set otherwise.
  EXPECT_FALSE(reg.OpenKey("\\" + Levels(513), true));
  EXPECT_FALSE(reg.CreateKey("\\" + std::string(256, 'n')));
  EXPECT_EQ(m->Registry.FindFullName("HKCU\\k"), nullptr);
  ASSERT_TRUE(reg.OpenKey("\\" + Levels(512), true));
  // Without a leading backslash the name is relative to the open key at level 512, so it would
  // become level 513.
  EXPECT_FALSE(reg.OpenKey("more", true));
  // Writing a value reports the refusal by an exception, while OpenKey and CreateKey return false.
  EXPECT_THROW(reg.WriteString(std::string(16384, 'v'), "x"), ERegistryException);
  reg.WriteString(std::string(16383, 'v'), "x");
  EXPECT_TRUE(reg.ValueExists(std::string(16383, 'v')));
}

TEST(RegistryLimits, GraftingASubtreePastTheLimitsChangesNothing) {
  TTestMachine m;
  const std::string before = SaveRegistrationText(m->Registry);
  struct TGraftCase {
    const char* Name;
    std::string At;
    size_t Height;  // of a chain of keys below the grafted top
    std::string KeyName, ValueName;
    bool Fits;
  };
  // Depth of the mount point plus Height must not exceed 512: 10 + 502 fits, 10 + 503 does not.
  // The name rows use a height of 1, so only the name can be at fault.
  const std::vector<TGraftCase> cases = {
      {"a root at 512", "HKLM", 512, "k", "v", true},
      {"a root at 513", "HKLM", 513, "k", "v", false},
      {"10 levels down at 502", "HKU\\" + Levels(10, "p"), 502, "k", "v", true},
      {"10 levels down at 503", "HKU\\" + Levels(10, "q"), 503, "k", "v", false},
      {"a key name of 256", "HKCU\\A", 1, std::string(256, 'k'), "v", false},
      {"a value name of 16,384", "HKCU\\B", 1, "k", std::string(16384, 'v'), false},
      {"the mount point's own name of 256", "HKCU\\" + std::string(256, 'm'), 1, "k", "v", false},
  };
  for (const auto& c : cases) {
    TRegKeyNode top("");
    TRegKeyNode* n = &top;
    for (size_t i = 0; i < c.Height; ++i) n = n->AddSubkey(c.KeyName);
    // The value sits on the lowest key, so a check of value names has to reach the bottom of the
    // chain.
    n->SetValue(c.ValueName, REG_SZ, StringRegData("x"));
    const std::string was = SaveRegistrationText(m->Registry);
    EXPECT_EQ(m->Registry.Graft(c.At, top), c.Fits) << c.Name;
    if (c.Fits) {
      // The mount point itself is counted, hence one more than the height.
      EXPECT_EQ(KeyCount(*m->Registry.FindFullName(c.At)), c.Height + 1) << c.Name;
      // Removes the grafted tree so that the next row starts clean and the final comparison with
      // the first snapshot can hold.
      m->Registry.Clear();
    } else {
      EXPECT_EQ(SaveRegistrationText(m->Registry), was) << c.Name;
      // A refused graft must leave the caller's tree whole, with its one child still in place.
      EXPECT_EQ(top.Subkeys().size(), 1u) << c.Name << ": the refused subtree was taken";
    }
  }
  EXPECT_EQ(SaveRegistrationText(m->Registry), before);
}

TEST(RegistryLimits, MountingAHivePastTheLimitsIsRefusedWithTheFile) {
  const std::string dir = hivetest::ScratchDirectory("RegistryLimits");
  const std::string deep = dir + "/deep.hive", longName = dir + "/long-name.hive", longValue = dir + "/long-value.hive";
  // This first write also tells whether the shared data is there. Once it has succeeded, a later
  // write that fails is a real error and not a reason to skip.
  if (!hivetest::WriteTestHive(deep, {{Levels(300), {}}})) GTEST_SKIP() << "shared hive data not found";
  ASSERT_TRUE(hivetest::WriteTestHive(longName, {{"a\\" + std::string(256, 'n'), {}}}));
  ASSERT_TRUE(hivetest::WriteTestHive(longValue, {{"a", {{std::string(16384, 'v'), REG_SZ, hivetest::Utf16z("x")}}}}));
  struct TMountCase {
    const char* Name;
    std::string At, File, What;
  };
  // The first row adds up to 213 + 300 = 513 levels. The other two mount at the root, so depth
  // plays no part and only the long name is refused.
  const std::vector<TMountCase> cases = {
      {"300 levels mounted 213 down", "HKLM\\" + Levels(213, "m"), deep, "deeper than 512 levels below the root key"},
      {"a key name of 256", "HKCU", longName, "subkey name longer than 255 characters"},
      {"a value name of 16,384", "HKCU", longValue, "value name longer than 16383 characters"},
  };
  TRegistryStore store;
  for (const auto& c : cases) {
    try {
      MountHive(store, c.At, c.File);
      ADD_FAILURE() << c.Name << ": mounted";
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, c.File) << c.Name;
      EXPECT_NE(e.What.find(c.What), std::string::npos) << c.Name << ": " << e.what();
    }
    // Looks for the first key of the mount path, which a mount that created its path before
    // checking the hive would leave behind.
    EXPECT_EQ(store.FindFullName("HKLM\\m"), nullptr) << c.Name;
    EXPECT_TRUE(store.Root(HKEY_CURRENT_USER)->Subkeys().empty()) << c.Name;
  }
  // The same hive one level higher fits.
  MountHive(store, "HKLM\\" + Levels(212, "m"), deep);
  EXPECT_NE(store.FindFullName("HKLM\\" + Levels(212, "m") + "\\" + Levels(300)), nullptr);
}

// The walks that recurse over a tree: removing, saving, exporting, the empty-key test and the files-and-folders
// scan all finish on the deepest tree the limits allow.
TEST(RegistryLimits, EveryWalkCompletesAtTheDeepestAllowedTree) {
  TTestMachine m;
  HKEY h = 0;
  // Software is the first level and the 511 keys below it bring the path to 512.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\" + Levels(511), KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
  // Names a file that the test never creates, so that the scan at the end has one finding on the
  // deepest key.
  const uint8_t data[] = {'C', ':', '\\', 'm', 'i', 's', 's', 'i', 'n', 'g', '.', 'e', 'x', 'e', 0};
  ASSERT_EQ(RegSetValueExA(h, "File", REG_SZ, data, sizeof data), ERROR_SUCCESS);
  RegCloseKey(h);

  const std::string saved = SaveRegistrationText(m->Registry);
  TRegistryStore again;
  LoadRegistrationText(again, saved, "deep.reg");
  EXPECT_EQ(SaveRegistrationText(again), saved);

  regfiles::TIORegistryEx io;
  io.SetExportDestination(regfiles::eiProperty);
  ASSERT_TRUE(io.ExportRegistry("HKEY_CURRENT_USER", "Software"));
  EXPECT_GE(io.RegistryData().IndexOf("[HKEY_CURRENT_USER\\Software\\" + Levels(511) + "]"), 0);
  // The value belongs to the deepest key, so its line comes last. Backslashes are doubled in the
  // exported text.
  EXPECT_EQ(io.RegistryData().Items().back(), "\"File\"=\"C:\\missing.exe\"");

  // Sets the two members that IsEmpty works with, so it can be called alone without running a
  // whole scan.
  struct TEmptyScan : engine::TRegistryScan {
    explicit TEmptyScan(sysinfo::TSystemInfoEx* info) {
      FSystemInfo = info;
      FRegistry = std::make_unique<sysinfo::TRegistryEx>(info->RegAccess(), info->IsWin64());
    }
  };
  sysinfo::TSystemInfoEx info;
  TEmptyScan empty(&info);
  // The only value is on the lowest key, so the right answer requires going down through all the
  // levels.
  EXPECT_FALSE(empty.IsEmpty(HKEY_CURRENT_USER, u"\\Software", true));

  engine::TRegistryScan scanner;
  engine::TScanResources resources;
  int found = 0;
  scanner.OnScanFound = [&](engine::TRegistryScan*, engine::TScanType, const engine::TFoundRec& f, void*) {
    // The comparison adds 1 or 0, so other findings are ignored; the count of 1 below fails on a
    // missed value as well as on one reported twice.
    found += FromWide(f.ValueName) == "File";
  };
  scanner.Scan({engine::stFilesAndFoldersHKCU}, &info, &resources);
  EXPECT_EQ(found, 1);

  TRegistry reg;
  EXPECT_TRUE(reg.DeleteKey("\\Software"));
  EXPECT_EQ(m->Registry.FindFullName("HKCU\\Software"), nullptr);
}
