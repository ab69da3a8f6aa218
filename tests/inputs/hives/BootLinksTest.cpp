// The boot-time links over mounted hives and the merged HKEY_CLASSES_ROOT seen through the registry calls.
#include <gtest/gtest.h>

#include "HiveTestData.h"
#include "inputs/hives/BootLinks.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Machine.h"
#include "platform/registry/RegApi.h"
#include "platform/registry/Registry.h"

using namespace platform;

namespace {

// Copies the list into a vector so that one EXPECT_EQ can compare contents and order and print
// both sides on failure.
std::vector<std::string> Lines(const TStringList& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.Count(); ++i) out.push_back(l[i]);
  return out;
}

// Gives each test a machine whose classes are split between HKLM and HKCU: .txt and zeta are the
// machine's alone, mid is the user's alone, and Both exists in each, spelled BOTH by the user to
// show whose spelling wins. The value "shared" is in both copies for the same reason.
class ClassesMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadRegistrationText(machine.Registry, R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.txt]
@="txtfile"
"Content Type"="text/plain"

[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Both]
"m"="machine"
"shared"="machine"

[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Both\MachineSub]

[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\zeta]

[HKEY_CURRENT_USER\Software\Classes\BOTH]
"u"="user"
"shared"="user"

[HKEY_CURRENT_USER\Software\Classes\Both\UserSub]

[HKEY_CURRENT_USER\Software\Classes\mid]
)",
                         "classes.reg");
    // Links are made from keys that already exist, so the text has to be loaded first. From here
    // on HKEY_CLASSES_ROOT shows the merged view.
    ApplyBootLinks(machine.Registry);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
  }
  // Must be declared before scope, which is built from it and has to be destroyed before it.
  TMachine machine;
  TScopedMachine scope{machine};
  TRegistry reg;
};

}  // namespace

// Subkeys are merged into one order that ignores case, and a key found in both halves appears once
// under the user's spelling.
TEST_F(ClassesMerge, EnumerationIsTheUnionInRegistryOrderWithTheUsersNames) {
  ASSERT_TRUE(reg.OpenKey("\\", false));
  TStringList names;
  reg.GetKeyNames(names);
  EXPECT_EQ(Lines(names), (std::vector<std::string>{".txt", "BOTH", "mid", "zeta"}));
  TRegKeyInfo info;
  ASSERT_TRUE(reg.GetKeyInfo(info));
  // Three machine keys and two user keys make four, because Both is counted once.
  EXPECT_EQ(info.NumSubKeys, 4);
  ASSERT_TRUE(reg.OpenKey("\\Both", false));
  reg.GetKeyNames(names);
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"MachineSub", "UserSub"}));
  reg.GetValueNames(names);
  // Values are not sorted: the user's come first in the order they were written, then those of the
  // machine that the user lacks.
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"u", "shared", "m"}));
  EXPECT_EQ(reg.ReadString("shared"), "user") << "a name in both is the user's";
  EXPECT_EQ(reg.ReadString("m"), "machine");
  // A leading backslash makes the path start at the root, although \Both is the key that is open
  // at this point.
  EXPECT_TRUE(reg.KeyExists("\\Both\\MachineSub"));
  EXPECT_TRUE(reg.KeyExists("\\.TXT"));
  EXPECT_FALSE(reg.KeyExists("\\Nowhere"));
}

// Each key is opened with creation allowed, written through the view, then looked up in the store
// to see which half received it. An existing user key wins, a key that only the machine has is
// written there, and a new key goes below the nearest parent as the view resolves it.
TEST_F(ClassesMerge, WritesGoToTheUsersKeyWhenItHasOneElseTheMachines) {
  const struct {
    const char* Key;
    const char* LandsIn;
  } cases[] = {
      {"\\Both", "HKCU\\Software\\Classes\\Both"},
      {"\\.txt", "HKLM\\SOFTWARE\\Classes\\.txt"},
      {"\\mid", "HKCU\\Software\\Classes\\mid"},
      {"\\Both\\MachineSub", "HKLM\\SOFTWARE\\Classes\\Both\\MachineSub"},
      {"\\Both\\NewSub", "HKCU\\Software\\Classes\\Both\\NewSub"},  // created below the user's Both
      {"\\.new\\deep", "HKCU\\Software\\Classes\\.new\\deep"},      // the user's classes key is the root's first
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(reg.OpenKey(c.Key, true)) << c.Key;
    reg.WriteString("written", c.Key);
    // FindFullName is asked for the real HKCU or HKLM path, so the result does not depend on the
    // merge under test.
    const TRegKeyNode* n = machine.Registry.FindFullName(c.LandsIn);
    ASSERT_NE(n, nullptr) << c.Key;
    EXPECT_NE(n->FindValue("written"), nullptr) << c.Key << " should land in " << c.LandsIn;
  }
  // The machine's own Both must stay untouched, which the loop does not show because it looks just
  // at the place where the write should land.
  EXPECT_EQ(machine.Registry.FindFullName("HKLM\\SOFTWARE\\Classes\\Both")->FindValue("written"), nullptr);
}

// One call removes one copy. After the user's "shared" is gone the machine's becomes visible,
// while "m", zeta and mid exist in a single half and so vanish from the view at once.
TEST_F(ClassesMerge, DeletingRemovesTheCopyThatWritesWouldReach) {
  ASSERT_TRUE(reg.OpenKey("\\Both", false));
  EXPECT_TRUE(reg.DeleteValue("shared"));
  EXPECT_EQ(reg.ReadString("shared"), "machine") << "the user's copy went, the machine's shows through";
  EXPECT_TRUE(reg.DeleteValue("m"));
  EXPECT_FALSE(reg.ValueExists("m"));
  reg.CloseKey();
  EXPECT_TRUE(reg.DeleteKey("\\zeta"));
  EXPECT_EQ(machine.Registry.FindFullName("HKLM\\SOFTWARE\\Classes\\zeta"), nullptr);
  EXPECT_TRUE(reg.DeleteKey("\\mid"));
  EXPECT_FALSE(reg.KeyExists("\\mid"));
}

// Keys stored directly under HKEY_CLASSES_ROOT have to move to HKLM\SOFTWARE\Classes, or the view
// laid over that root would hide them. The test needs a machine without links, so it uses its own
// in place of the fixture's.
TEST_F(ClassesMerge, ClassesWrittenBeforeTheMergeMoveToTheMachine) {
  TMachine m;
  TScopedMachine s(m);
  LoadRegistrationText(m.Registry, "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\.reg]\r\n@=\"regfile\"\r\n", "hkcr.reg");
  ApplyBootLinks(m.Registry);
  // The second call checks that applying the links again neither moves nor loses anything.
  ApplyBootLinks(m.Registry);
  TRegistry r;
  r.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(r.OpenKey("\\.reg", false));
  EXPECT_EQ(r.ReadString(""), "regfile");
  EXPECT_NE(m.Registry.FindFullName("HKLM\\SOFTWARE\\Classes\\.reg"), nullptr);
  EXPECT_EQ(SaveRegistrationText(m.Registry).find("HKEY_CLASSES_ROOT"), std::string::npos)
      << "the view is not saved twice";
}

// Needs a real SYSTEM hive and is skipped without one. Such a file holds numbered control sets;
// CurrentControlSet and HKEY_CURRENT_CONFIG come into being when the links are applied.
TEST(BootLinks, SystemHiveGetsCurrentControlSetAndCurrentConfig) {
  const std::string system = hivetest::SharedHive("SYSTEM");
  if (system.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  TMachine machine;
  TScopedMachine scope(machine);
  MountHive(machine.Registry, "HKLM\\SYSTEM", system);
  EXPECT_EQ(machine.Registry.FindFullName("HKLM\\SYSTEM\\CurrentControlSet"), nullptr) << "not in the file";
  ApplyBootLinks(machine.Registry);
  // The same node is expected under both names, so CurrentControlSet is a link and not a copy: a
  // write through one path shows under the other.
  EXPECT_EQ(machine.Registry.FindFullName("HKLM\\SYSTEM\\CurrentControlSet\\Services"),
            machine.Registry.FindFullName("HKLM\\SYSTEM\\ControlSet001\\Services"));
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\SYSTEM\\CurrentControlSet\\Control\\IDConfigDB"));
  // This number selects the hardware profile for HKEY_CURRENT_CONFIG: 1 is padded to four digits
  // and leads to Hardware Profiles\0001, which the last check compares node by node.
  EXPECT_EQ(reg.ReadInteger("CurrentConfig"), 1);
  TStringList names;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\SYSTEM"));
  reg.GetKeyNames(names);
  EXPECT_GE(names.IndexOf("CurrentControlSet"), 0) << "the link is listed, as Windows lists it";
  reg.SetRootKey(HKEY_CURRENT_CONFIG);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software"));
  EXPECT_EQ(machine.Registry.FindFullName("HKCC\\Software"),
            machine.Registry.FindFullName("HKLM\\SYSTEM\\ControlSet001\\Hardware Profiles\\0001\\Software"));
}

// Two machines cover the two refusals. In the first, Select names set 3 while just ControlSet001
// exists, so no link is made. In the second the named set exists, but a real CurrentControlSet is
// already there and keeps its contents.
TEST(BootLinks, LinksNeedTheirTargetAndNeverReplaceRealKeys) {
  TMachine machine;
  TScopedMachine scope(machine);
  LoadRegistrationText(machine.Registry, R"(REGEDIT4

[HKEY_LOCAL_MACHINE\SYSTEM\Select]
"Current"=dword:00000003

[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001]

[HKEY_CURRENT_CONFIG\Software]
"own"="kept"
)",
                       "t.reg");
  ApplyBootLinks(machine.Registry);
  EXPECT_EQ(machine.Registry.FindFullName("HKLM\\SYSTEM\\CurrentControlSet"), nullptr) << "ControlSet003 is missing";
  EXPECT_NE(machine.Registry.FindFullName("HKCC\\Software"), nullptr) << "HKCC's own keys stay";

  TMachine live;
  TScopedMachine s2(live);
  LoadRegistrationText(live.Registry, R"(REGEDIT4

[HKEY_LOCAL_MACHINE\SYSTEM\Select]
"Current"=dword:00000001

[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001]
"from"="set1"

[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet]
"from"="exported copy"
)",
                       "live.reg");
  ApplyBootLinks(live.Registry);
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\SYSTEM\\CurrentControlSet", false));
  // "set1" here would mean that the link had covered the real key.
  EXPECT_EQ(reg.ReadString("from"), "exported copy");
}

// ApplyBootLinks is not called, so HKEY_CLASSES_ROOT is an ordinary root: it lists its own .a, and
// the .b in the user's classes stays out of both the listing and a direct open.
TEST(BootLinks, StoresWithoutLinksBehaveAsBefore) {
  TMachine machine;
  TScopedMachine scope(machine);
  LoadRegistrationText(machine.Registry,
                       "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\.a]\r\n[HKEY_CURRENT_USER\\Software\\Classes\\.b]\r\n",
                       "plain.reg");
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKey("\\", false));
  TStringList names;
  reg.GetKeyNames(names);
  EXPECT_EQ(Lines(names), std::vector<std::string>{".a"});
  HKEY h = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".b", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
}
