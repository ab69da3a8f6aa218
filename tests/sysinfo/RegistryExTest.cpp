// 64-bit-aware deletion and existence tests.
#include <gtest/gtest.h>

#include "fixtures/TestMachine.h"
#include "sysinfo/RegistryEx.h"

using namespace sysinfo;
using testing_support::TTestMachine;

namespace {
// Runs TRegistryEx against a registry that TTestMachine builds from text, so each test starts from
// its own tree and must create the machine before the registry object. The tests delete keys and
// then ask KeyExistsEx what is left. Some also check that no loaded library or open key handle
// remains. In this tree App has a subkey with a level below it, so deleting App has to go down
// more than one level.
const char* kTree = R"(
[HKEY_LOCAL_MACHINE\Software\Vendor\App\Sub1\Deep]
[HKEY_LOCAL_MACHINE\Software\Vendor\App\Sub2]
"v"="1"
[HKEY_LOCAL_MACHINE\Software\Vendor\Other]
)";
}

TEST(RegistryEx, DeleteKeyExFromTheRootOrTheCurrentKey) {
  for (bool win64 : {true, false}) {
    TTestMachine m(kTree);
    TRegistryEx reg(win64 ? 0xF013F : 0xF003F, win64);
    reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(reg.DeleteKeyEx("\\Software\\Vendor\\App")) << win64;
    EXPECT_FALSE(reg.KeyExistsEx("\\Software\\Vendor\\App"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Vendor", false));
    // No leading backslash, so the name is taken from the key opened just above, not from the
    // root.
    EXPECT_TRUE(reg.DeleteKeyEx("Other"));
    EXPECT_FALSE(reg.KeyExistsEx("\\Software\\Vendor\\Other"));
    // Deleting by relative name must leave the current key where it was.
    EXPECT_EQ(reg.CurrentPath(), "Software\\Vendor");
    EXPECT_FALSE(reg.DeleteKeyEx("\\Software\\Missing"));
    EXPECT_EQ(m->Libraries.LoadCount(), 0);
  }
}

TEST(RegistryEx, WithoutTheLibraryEntryTheSubkeysGoButTheKeyStays) {
  TTestMachine m(kTree, {}, R"({"win64":true,"missingFunctions":["RegDeleteKeyExA"]})");
  TRegistryEx reg(0xF013F, true);
  reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
  // A false result does not mean that nothing changed: Sub1 is already gone when App itself can't
  // be removed.
  EXPECT_FALSE(reg.DeleteKeyEx("\\Software\\Vendor\\App"));
  EXPECT_TRUE(reg.KeyExistsEx("\\Software\\Vendor\\App"));
  EXPECT_FALSE(reg.KeyExistsEx("\\Software\\Vendor\\App\\Sub1"));
  EXPECT_EQ(m->Libraries.LoadCount(), 0);
}

TEST(RegistryEx, KeyExistsExLeavesTheAccessMask) {
  TTestMachine m(kTree);
  TRegistryEx reg(0xF013F, true);
  reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(reg.KeyExistsEx("\\Software\\Vendor"));
  EXPECT_FALSE(reg.KeyExistsEx("\\Software\\Nope"));
  // Checked after one hit and one miss, so neither outcome may alter the mask.
  EXPECT_EQ(reg.Access(), 0xF013Fu);
  EXPECT_EQ(m->Registry.OpenHandleCount(), 0u);
}

// A key whose name holds a NUL goes with its subkeys; the library entry's C string would have named the key
// before the NUL instead.
TEST(RegistryEx, DeleteKeyExRemovesTheKeyWhoseNameHoldsANul) {
  for (bool win64 : {true, false}) {
    TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\Software\Vendor\testnu]
"kept"="1"
[HKEY_LOCAL_MACHINE\Software\Vendor\"testnu\0l"\below]
)");
    TRegistryEx reg(win64 ? 0xF013F : 0xF003F, win64);
    reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    // Joined from pieces, because a std::string made from one literal would end at the first NUL.
    const std::string nul = std::string("\\Software\\Vendor\\testnu") + '\0' + "l";
    ASSERT_TRUE(reg.KeyExistsEx(nul));
    EXPECT_TRUE(reg.DeleteKeyEx(nul)) << win64;
    EXPECT_FALSE(reg.KeyExistsEx(nul)) << win64;
    EXPECT_TRUE(reg.KeyExistsEx("\\Software\\Vendor\\testnu")) << win64;
  }
}
