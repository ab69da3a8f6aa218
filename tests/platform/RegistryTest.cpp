// The registry object and the store behind it, as callers rely on them.
#include <gtest/gtest.h>

#include "fixtures/TestMachine.h"
#include "platform/Exception.h"
#include "platform/registry/EnumerationFastPaths.h"
#include "platform/registry/RegApi.h"
#include "platform/registry/RegData.h"
#include "platform/registry/Registry.h"

using namespace platform;
using testing_support::TTestMachine;

namespace {
std::vector<std::string> Names(const TStringList& l) { return l.Items(); }

const char* kTree = R"(
[HKEY_LOCAL_MACHINE\Software\b]
[HKEY_LOCAL_MACHINE\Software\A]
@="default"
"Zeta"="z"
"alpha"=dword:0000002a
"Bin"=hex:01,02,03
"Exp"=str(2):"%SystemRoot%\\x.dll"
"Multi"=str(7):"one\0two"
[HKEY_LOCAL_MACHINE\Software\_under]
[HKEY_LOCAL_MACHINE\Software\a1]
[HKEY_LOCAL_MACHINE\Software\A\Sub\Deep]
"v"="1"
)";
}  // namespace

TEST(Registry, SubkeysInUpperCasedOrderValuesInCreationOrder) {
  TTestMachine m(kTree);
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE", false));
  TStringList l;
  reg.GetKeyNames(l);
  // '_' (0x5F) sorts after the upper-cased letters and digits, as Windows orders by upper-cased names.
  EXPECT_EQ(Names(l), (std::vector<std::string>{"A", "a1", "b", "_under"}));
  ASSERT_TRUE(reg.OpenKey("a", false));
  EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\a");  // the path as the caller spelled it
  reg.GetValueNames(l);
  EXPECT_EQ(Names(l), (std::vector<std::string>{"", "Zeta", "alpha", "Bin", "Exp", "Multi"}));
}

TEST(Registry, DataTypesSizesAndTypedReads) {
  TTestMachine m(kTree);
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\Software\\A", false));
  EXPECT_EQ(reg.GetDataType(""), rdString);
  EXPECT_EQ(reg.GetDataType("EXP"), rdExpandString);
  EXPECT_EQ(reg.GetDataType("alpha"), rdInteger);
  EXPECT_EQ(reg.GetDataType("Bin"), rdBinary);
  EXPECT_EQ(reg.GetDataType("Multi"), rdUnknown);
  EXPECT_EQ(reg.GetDataType("missing"), rdUnknown);
  EXPECT_EQ(reg.GetDataSize("Zeta"), 2);  // text and terminator, in code-page bytes
  EXPECT_EQ(reg.GetDataSize("missing"), -1);
  EXPECT_EQ(reg.ReadString("Exp"), "%SystemRoot%\\x.dll");  // unexpanded
  EXPECT_EQ(reg.ReadString("missing"), "");
  EXPECT_EQ(reg.ReadInteger("alpha"), 42);
  EXPECT_TRUE(reg.ReadBool("alpha"));
  uint8_t buf[16];
  EXPECT_EQ(reg.ReadBinaryData("Bin", buf, sizeof buf), 3);
  EXPECT_EQ(buf[2], 3);
  EXPECT_THROW(reg.ReadString("alpha"), ERegistryException);
  EXPECT_THROW(reg.ReadInteger("Zeta"), ERegistryException);
  EXPECT_THROW(reg.ReadInteger("missing"), ERegistryException);
  EXPECT_THROW(reg.ReadBinaryData("Zeta", buf, sizeof buf), ERegistryException);
  EXPECT_THROW(reg.ReadBinaryData("Bin", buf, 2), ERegistryException);
  EXPECT_EQ(reg.ReadBinaryData("Multi", buf, sizeof buf), 9);  // one NUL two NUL NUL
}

TEST(Registry, OpenKeyPathsAndFailureKeepState) {
  TTestMachine m(kTree);
  TRegistry reg;
  EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
  EXPECT_EQ(reg.Access(), 0xF003Fu);
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("Software", false));
  const HKEY open = reg.CurrentKey();
  EXPECT_FALSE(reg.OpenKey("Nope", false));
  EXPECT_EQ(reg.CurrentKey(), open);
  EXPECT_EQ(reg.CurrentPath(), "Software");
  EXPECT_TRUE(reg.OpenKey("A\\Sub", false));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), "Software\\A\\Sub");
  EXPECT_TRUE(reg.OpenKey("\\Software\\b", false));  // from the root
  EXPECT_EQ(reg.CurrentPath(), "Software\\b");
  EXPECT_TRUE(reg.KeyExists("\\Software\\A\\Sub\\Deep"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\A\\Nope"));
  EXPECT_EQ(reg.CurrentPath(), "Software\\b");
  EXPECT_EQ(reg.Access(), 0xF003Fu);
  EXPECT_FALSE(reg.OpenKey("\\Software\\New", false));
  EXPECT_TRUE(reg.OpenKey("\\Software\\New\\Two", true));
  EXPECT_TRUE(reg.KeyExists("\\Software\\New"));
  reg.SetRootKey(HKEY_CURRENT_USER);
  EXPECT_EQ(reg.CurrentKey(), 0u);
  EXPECT_EQ(reg.CurrentPath(), "");
}

TEST(Registry, GetKeyBaseKeyAndSetCurrentKey) {
  TTestMachine m(kTree);
  TRegistry reg(0xF013F);
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(reg.GetBaseKey(true), HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\Software\\A", false));
  const HKEY current = reg.CurrentKey();
  EXPECT_EQ(reg.GetBaseKey(true), current);
  EXPECT_EQ(reg.GetBaseKey(false), HKEY_LOCAL_MACHINE);
  const HKEY sub = reg.GetKey("Sub");
  ASSERT_NE(sub, 0u);
  EXPECT_EQ(m->Registry.HandleAccess(sub), 0xF013Fu);
  EXPECT_EQ(reg.CurrentKey(), current);
  EXPECT_EQ(reg.GetKey("Nope"), 0u);
  reg.SetCurrentKey(sub);
  TRegKeyInfo info;
  ASSERT_TRUE(reg.GetKeyInfo(info));
  EXPECT_EQ(info.NumSubKeys, 1);
  EXPECT_EQ(info.MaxSubKeyLen, 4);
  reg.SetCurrentKey(current);  // the sub handle stays open: SetCurrentKey closes nothing
  EXPECT_EQ(RegCloseKey(sub), ERROR_SUCCESS);
}

TEST(Registry, DeleteKeyRemovesTheSubtreeAndClosesItsHandles) {
  TTestMachine m(kTree);
  const size_t before = m->Registry.OpenHandleCount();
  {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("\\Software", false));
    EXPECT_TRUE(reg.DeleteKey("A"));
    EXPECT_FALSE(reg.KeyExists("A"));
    EXPECT_TRUE(reg.KeyExists("b"));
    EXPECT_FALSE(reg.DeleteKey("A"));
    EXPECT_EQ(reg.CurrentPath(), "Software");
  }
  EXPECT_EQ(m->Registry.OpenHandleCount(), before);
  // The direct call refuses a key with subkeys, as Windows does; the object deletes depth first.
  m.AddRegistry("[HKEY_CURRENT_USER\\X\\Y]\n");
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "X"), ERROR_ACCESS_DENIED);
}

TEST(Registry, HandleToADeletedKeyFails) {
  TTestMachine m(kTree);
  TRegistry a, b;
  a.SetRootKey(HKEY_LOCAL_MACHINE);
  b.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(a.OpenKey("\\Software\\A\\Sub", false));
  ASSERT_TRUE(b.DeleteKey("\\Software\\A"));
  TStringList l;
  a.GetKeyNames(l);
  EXPECT_TRUE(l.Empty());
  EXPECT_FALSE(a.ValueExists("v"));
  EXPECT_THROW(a.WriteString("v", "x"), ERegistryException);
}

TEST(Registry, WritesKeepPositionAndConvertText) {
  TTestMachine m(kTree);
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\Software\\A", false));
  reg.WriteString("zeta", "\xE6\x88\x91");
  reg.WriteInteger("New", -1);
  TStringList l;
  reg.GetValueNames(l);
  EXPECT_EQ(l[1], "Zeta");  // overwriting keeps the name's spelling and place
  EXPECT_EQ(l[l.Count() - 1], "New");
  EXPECT_EQ(reg.ReadString("Zeta"), "\xE6\x88\x91");
  EXPECT_EQ(reg.ReadInteger("new"), -1);
  const TRegValue* v = m->Registry.FindFullName("HKLM\\Software\\A")->FindValue("Zeta");
  EXPECT_EQ(v->Data, (std::vector<uint8_t>{0x11, 0x62, 0, 0}));  // stored as UTF-16LE
  EXPECT_TRUE(reg.DeleteValue("New"));
  EXPECT_FALSE(reg.ValueExists("New"));
}

TEST(Registry, LinksResolveToTheirTarget) {
  TTestMachine m("[HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Services\\Tcpip]\n\"Start\"=dword:00000002\n");
  m->Registry.MakeLink("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet", "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001");
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\SYSTEM\\CurrentControlSet\\Services\\Tcpip", false));
  EXPECT_EQ(reg.ReadInteger("Start"), 2);
  ASSERT_TRUE(reg.OpenKey("\\SYSTEM", false));
  TStringList l;
  reg.GetKeyNames(l);
  EXPECT_EQ(Names(l), (std::vector<std::string>{"ControlSet001", "CurrentControlSet"}));
}

TEST(RegistryApi, EnumNeedsRoomForTheTerminator) {
  TTestMachine m(kTree);
  HKEY h = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &h), ERROR_SUCCESS);
  char name[2];
  uint32_t len = 1;
  EXPECT_EQ(RegEnumKeyExA(h, 0, name, &len), ERROR_MORE_DATA);
  len = 2;
  EXPECT_EQ(RegEnumKeyExA(h, 0, name, &len), ERROR_SUCCESS);
  EXPECT_EQ(len, 1u);
  EXPECT_STREQ(name, "A");
  len = 2;
  EXPECT_EQ(RegEnumKeyExA(h, 9, name, &len), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);
}

TEST(RegistryApi, EnumValueGivesDataAsQueryValueDoes) {
  TTestMachine m(kTree);
  HKEY h = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\A", 0, KEY_READ, &h), ERROR_SUCCESS);
  std::string name;
  uint32_t type = 0, len = 0;
  for (uint32_t i = 0; RegEnumValueA(h, i, &name, &type, nullptr, &len) == ERROR_SUCCESS; ++i) {
    SCOPED_TRACE(name);
    const std::string enumeratedName = name;
    uint32_t queriedType = 0, queriedLen = 0;
    ASSERT_EQ(RegQueryValueExA(h, name, &queriedType, nullptr, &queriedLen), ERROR_SUCCESS);
    EXPECT_EQ(type, queriedType);
    EXPECT_EQ(len, queriedLen);
    std::vector<uint8_t> queried(queriedLen + 1, 0xEE), enumerated(len + 1, 0xEE);
    ASSERT_EQ(RegQueryValueExA(h, name, nullptr, queried.data(), &queriedLen), ERROR_SUCCESS);
    ASSERT_EQ(RegEnumValueA(h, i, nullptr, nullptr, enumerated.data(), &len), ERROR_SUCCESS);
    EXPECT_EQ(enumerated, queried);
    if (len == 0) continue;
    // Too little room: the size needed, and the name and type all the same.
    uint32_t shortLen = len - 1;
    name = "?";
    type = 99;
    EXPECT_EQ(RegEnumValueA(h, i, &name, &type, enumerated.data(), &shortLen), ERROR_MORE_DATA);
    EXPECT_EQ(shortLen, len);
    EXPECT_EQ(name, enumeratedName);
    EXPECT_EQ(type, queriedType);
  }
  EXPECT_EQ(RegEnumValueA(h, 99, &name, &type, nullptr, &len), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
}

TEST(RegistryApi, InfoCountsAskedOneByOneMatchTheWholeQuery) {
  TTestMachine m(kTree);
  for (const char* key : {"Software", "Software\\A", "Software\\b"}) {
    SCOPED_TRACE(key);
    HKEY h = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h), ERROR_SUCCESS);
    TRegQueryInfo whole;
    ASSERT_EQ(RegQueryInfoKeyA(h, &whole), ERROR_SUCCESS);
    uint32_t subKeys = 7, maxSubKeyLen = 7, values = 7, maxValueNameLen = 7, maxValueLen = 7;
    EXPECT_EQ(RegQueryInfoKeyA(h, &subKeys, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryInfoKeyA(h, nullptr, &maxSubKeyLen, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryInfoKeyA(h, nullptr, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryInfoKeyA(h, nullptr, nullptr, nullptr, &maxValueNameLen, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryInfoKeyA(h, nullptr, nullptr, nullptr, nullptr, &maxValueLen), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, whole.SubKeys);
    EXPECT_EQ(maxSubKeyLen, whole.MaxSubKeyLen);
    EXPECT_EQ(values, whole.Values);
    EXPECT_EQ(maxValueNameLen, whole.MaxValueNameLen);
    EXPECT_EQ(maxValueLen, whole.MaxValueLen);
    EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
  }
  // "Software\A": "Exp" is the longest data, 19 code-page bytes with its terminator.
  HKEY a = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\A", 0, KEY_READ, &a), ERROR_SUCCESS);
  uint32_t maxValueLen = 0;
  ASSERT_EQ(RegQueryInfoKeyA(a, nullptr, nullptr, nullptr, nullptr, &maxValueLen), ERROR_SUCCESS);
  EXPECT_EQ(maxValueLen, 19u);
  EXPECT_EQ(RegCloseKey(a), ERROR_SUCCESS);
  uint32_t count = 0;
  EXPECT_EQ(RegQueryInfoKeyA(a, &count, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
}

TEST(Registry, KeyNamesIntoReusedStringsAndValuesByIndex) {
  TTestMachine m(kTree);
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  std::vector<std::string> names;
  EXPECT_EQ(reg.GetKeyNames(names), 0u);  // no key open
  ASSERT_TRUE(reg.OpenKey("\\Software", false));
  ASSERT_EQ(reg.GetKeyNames(names), 4u);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "a1", "b", "_under"}));
  // Fewer names overwrite the first entries and leave the rest, so their room is kept for later keys.
  ASSERT_TRUE(reg.OpenKey("A", false));
  ASSERT_EQ(reg.GetKeyNames(names), 1u);
  EXPECT_EQ(names, (std::vector<std::string>{"Sub", "a1", "b", "_under"}));

  TStringList valueNames;
  reg.GetValueNames(valueNames);
  std::string name;
  uint32_t type = 0, size = 0;
  std::vector<uint8_t> data;  // empty at first, then grown by the longest value so far
  for (int i = 0; i < valueNames.Count(); ++i) {
    SCOPED_TRACE(valueNames[i]);
    ASSERT_TRUE(ReadValueAt(reg, static_cast<uint32_t>(i), name, type, data, size));
    EXPECT_EQ(name, valueNames[i]);
    uint32_t rawType = 0;
    std::vector<uint8_t> raw;
    ASSERT_TRUE(reg.GetDataRaw(name, rawType, raw));
    EXPECT_EQ(type, rawType);
    ASSERT_LE(size, data.size());
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + size), raw);
  }
  EXPECT_FALSE(ReadValueAt(reg, static_cast<uint32_t>(valueNames.Count()), name, type, data, size));
  // A value longer than the buffer grows it.
  m->Registry.FindFullName("HKEY_LOCAL_MACHINE\\Software\\A")
      ->SetValue("long", REG_BINARY, std::vector<uint8_t>(1000, 7));
  ASSERT_TRUE(ReadValueAt(reg, static_cast<uint32_t>(valueNames.Count()), name, type, data, size));
  EXPECT_EQ(name, "long");
  EXPECT_EQ(size, 1000u);
  EXPECT_GE(data.size(), 1000u);
  EXPECT_EQ(data[999], 7);
}

TEST(RegistryApi, OpeningBySubkeyIndexReachesWhatOpeningByNameDoes) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Services]
[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.txt]
[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\both]
"side"="machine"
[HKEY_CURRENT_USER\Software\Classes\both]
"side"="user"
[HKEY_CURRENT_USER\Software\Classes\mine]
)");
  m->Registry.MakeLink("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet", "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001");
  m->Registry.MergeRoot(HKEY_CLASSES_ROOT, "HKEY_CURRENT_USER\\Software\\Classes",
                        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes");
  // Names that are not one path component: their lookup by name leads elsewhere.
  TRegKeyNode* odd = m->Registry.CreateFullName("HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001");
  odd->AddSubkey("Services\\x");
  odd->AddSubkey("");
  for (const char* parent : {"SYSTEM", "SYSTEM\\ControlSet001", "SYSTEM\\CurrentControlSet", ""}) {
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}) {
      if (root == HKEY_CLASSES_ROOT && *parent) continue;
      HKEY h = 0;
      ASSERT_EQ(RegOpenKeyExA(root, parent, 0, KEY_READ, &h), ERROR_SUCCESS);
      char name[300];
      uint32_t i = 0;
      for (;; ++i) {
        uint32_t len = sizeof name;
        if (RegEnumKeyExA(h, i, name, &len) != ERROR_SUCCESS) break;
        SCOPED_TRACE(std::string(parent) + " -> '" + name + "'");
        HKEY byIndex = 0, byName = 0;
        const LONG rcIndex = OpenSubkeyAt(h, i, KEY_READ, &byIndex);
        const LONG rcName = RegOpenKeyExA(h, name, 0, KEY_READ, &byName);
        EXPECT_EQ(rcIndex, rcName);
        const TRegKeyRef a = m->Registry.ResolveRef(byIndex), b = m->Registry.ResolveRef(byName);
        EXPECT_EQ(a.First, b.First);
        EXPECT_EQ(a.Second, b.Second);
        if (byIndex) {
          EXPECT_EQ(m->Registry.HandleAccess(byIndex), KEY_READ);
        }
        if (byIndex) RegCloseKey(byIndex);
        if (byName) RegCloseKey(byName);
      }
      EXPECT_GT(i, 0u);
      HKEY none = 7;
      EXPECT_EQ(OpenSubkeyAt(h, i, KEY_READ, &none), ERROR_NO_MORE_ITEMS);
      EXPECT_EQ(none, 0u);
      if (h != root) RegCloseKey(h);
    }
  }
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(OpenSubkeyAt(reg, 0), 0u);  // no key open
  ASSERT_TRUE(reg.OpenKey("SYSTEM", false));
  const HKEY first = OpenSubkeyAt(reg, 0);
  EXPECT_EQ(m->Registry.Resolve(first), m->Registry.FindFullName("HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001"));
  RegCloseKey(first);
}
