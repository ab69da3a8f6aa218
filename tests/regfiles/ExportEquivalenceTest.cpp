// The export's walk gives exactly the lines of the plain way of exporting: every key opened by its whole path
// from the root, the key list built first, each value read by name through the typed reads. Both run on the
// real hives and on trees with names a path cannot walk through.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HiveTestData.h"
#include "fixtures/TestMachine.h"
#include "inputs/hives/BootLinks.h"
#include "inputs/hives/HiveFile.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegData.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "regfiles/IORegistryEx.h"
#include "tests/regfiles/RegFilesTestSupport.h"

using platform::TRegistry;
using platform::TStringList;
using regfiles::TIORegistryEx;
using testing_support::TTestMachine;

namespace {

// The root a name selects: a full root name spelled exactly, else HKEY_CURRENT_USER.
platform::HKEY RootOf(const std::string& name) {
  for (platform::HKEY h : {platform::HKEY_CLASSES_ROOT, platform::HKEY_CURRENT_USER, platform::HKEY_LOCAL_MACHINE,
                           platform::HKEY_USERS, platform::HKEY_CURRENT_CONFIG, platform::HKEY_DYN_DATA})
    if (platform::RootKeyName(h) == name) return h;
  return platform::HKEY_CURRENT_USER;
}

class TPlainExport {
 public:
  TPlainExport(const TIORegistryEx& io, platform::HKEY root) : FIO(io), FRoot(root) {}

  // The key lines and value lines of an export of path, or none when the key does not open.
  std::optional<std::vector<std::string>> Lines(const std::string& rootName, std::string path, bool subkeys) {
    if (!path.empty() && path[0] == '\\') path.erase(0, 1);
    TRegistry reg;
    reg.SetRootKey(FRoot);
    if (!reg.OpenKey(path, false)) return std::nullopt;
    std::vector<std::string> keys{reg.CurrentPath()};
    List(reg.CurrentPath(), keys, subkeys);
    std::vector<std::string> lines;
    for (const std::string& key : keys) {
      lines.emplace_back();
      std::string line(1, FIO.RootStart());
      line += rootName;
      if (key.empty() || key[0] != '\\') line += FIO.KeyLevelDelim();
      line += key;
      line += FIO.RootEnd();
      lines.push_back(line);
      TRegistry values;
      values.SetRootKey(FRoot);
      if (!values.OpenKey(key, false)) continue;
      TStringList names;
      values.GetValueNames(names);
      for (const std::string& name : names)
        lines.push_back(FIO.StringStartEndChar() + name + FIO.StringStartEndChar() + FIO.DataNameValueDelim() +
                        DataText(values, name));
    }
    return lines;
  }

 private:
  void List(const std::string& path, std::vector<std::string>& keys, bool subkeys) {
    TRegistry reg;
    reg.SetRootKey(FRoot);
    if (!reg.OpenKey(path, false)) return;
    TStringList names;
    reg.GetKeyNames(names);
    for (const std::string& name : names) keys.push_back(path + FIO.KeyLevelDelim() + name);
    if (subkeys && reg.HasSubKeys())
      for (const std::string& name : names) List(path + FIO.KeyLevelDelim() + name, keys, true);
  }

  std::string DataText(const TRegistry& reg, const std::string& name) const {
    const std::string quote(1, FIO.StringStartEndChar());
    try {
      switch (reg.GetDataType(name)) {
        case platform::rdString:
        case platform::rdExpandString:
          return quote + reg.ReadString(name) + quote;
        case platform::rdInteger: {
          char digits[16];
          std::snprintf(digits, sizeof digits, "%08X", static_cast<uint32_t>(reg.ReadInteger(name)));
          return FIO.HexIntPrefix() + digits;
        }
        case platform::rdBinary: {
          const int32_t size = reg.GetDataSize(name);
          if (size <= 0) return {};
          std::vector<uint8_t> bytes(static_cast<size_t>(size));
          reg.ReadBinaryData(name, bytes.data(), size);
          std::string text = FIO.BinaryPrefix();
          for (size_t i = 0; i < bytes.size(); ++i) {
            char digits[4];
            std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
            if (i > 0) text += ',';
            text += digits;
          }
          return text;
        }
        default:
          return {};
      }
    } catch (const std::exception&) {
      return {};
    }
  }

  const TIORegistryEx& FIO;
  platform::HKEY FRoot;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// Checks one export both ways the component gives it out: appended to RegistryData, and as a file.
void ExpectSameAsPlain(TIORegistryEx& io, const std::string& root, const std::string& key, bool subkeys,
                       size_t atLeast = 0) {
  SCOPED_TRACE(root + "\\" + key + (subkeys ? "" : " without subkeys"));
  const auto plain = TPlainExport(io, RootOf(root)).Lines(root, key, subkeys);
  ASSERT_TRUE(plain.has_value());
  ASSERT_GE(plain->size(), atLeast);

  io.RegistryData().Clear();
  io.SetExportDestination(regfiles::eiProperty);
  ASSERT_TRUE(io.ExportRegistry(root, key, "", subkeys));
  ASSERT_EQ(io.RegistryData().Count(), static_cast<int>(plain->size()));
  for (size_t i = 0; i < plain->size(); ++i) ASSERT_EQ(io.RegistryData()[static_cast<int>(i)], (*plain)[i]) << i;

  const regfiles_test::TScratchDir dir("export-equivalence");
  io.SetExportDestination(regfiles::eiFile);
  ASSERT_TRUE(io.ExportRegistry(root, key, dir.File("out.reg"), subkeys));
  EXPECT_EQ(platform::ReadHostFile(dir.File("out.reg")), "REGEDIT4\r\n" + Joined(*plain));
  EXPECT_EQ(io.Registry().CurrentKey(), 0u);

  // Streamed, the same lines come a megabyte at a time, and RegistryData stays as it was.
  std::ostringstream streamed;
  const int kept = io.RegistryData().Count();
  ASSERT_TRUE(io.ExportRegistryTo(streamed, root, key, subkeys));
  EXPECT_EQ(streamed.str(), Joined(*plain));
  EXPECT_EQ(io.RegistryData().Count(), kept);
  EXPECT_EQ(io.Registry().CurrentKey(), 0u);
}

TEST(ExportEquivalence, RealHives) {
  const std::string system = hivetest::SharedHive("SYSTEM");
  const std::string user = hivetest::SharedHive("NTUSER.DAT");
  const std::string classes = hivetest::SharedHive("UsrClass.dat");
  if (system.empty() || user.empty() || classes.empty())
    GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  TTestMachine machine;
  platform::MountHive(machine->Registry, "HKEY_LOCAL_MACHINE\\SYSTEM", system);
  platform::MountHive(machine->Registry, "HKEY_CURRENT_USER", user);
  platform::MountHive(machine->Registry, "HKEY_CURRENT_USER\\Software\\Classes", classes);
  // CurrentControlSet becomes a link and HKEY_CLASSES_ROOT the merged view of the user's and machine's classes.
  platform::ApplyBootLinks(machine->Registry);
  const size_t before = machine->Registry.OpenHandleCount();

  TIORegistryEx io;
  const struct {
    const char* Root;
    const char* Key;
    bool Subkeys;
    size_t AtLeast;
  } cases[] = {
      {"HKEY_LOCAL_MACHINE", "SYSTEM", true, 100000},
      {"HKEY_LOCAL_MACHINE", "\\SYSTEM\\CurrentControlSet\\Services", false, 100},
      {"HKEY_LOCAL_MACHINE", "SYSTEM\\CurrentControlSet\\Control\\Class", true, 1000},
      {"HKEY_CURRENT_USER", "", true, 1000},
      {"HKEY_CURRENT_USER", "Software", false, 10},
      {"HKEY_CLASSES_ROOT", "", true, 1000},
      {"HKEY_CLASSES_ROOT", "CLSID", false, 10},
  };
  for (const auto& c : cases) ExpectSameAsPlain(io, c.Root, c.Key, c.Subkeys, c.AtLeast);
  // Every key the walks opened is closed again.
  EXPECT_EQ(machine->Registry.OpenHandleCount(), before);
}

// Keys whose names hold a backslash or are empty: their paths lead elsewhere (or nowhere) when opened from
// the root, and the export must follow the paths, not the names.
void AddAwkwardKeys(platform::TRegistryStore& store) {
  platform::TRegKeyNode* k = store.CreateFullName("HKEY_CURRENT_USER\\Awkward");
  k->SetValue("top", platform::REG_SZ, platform::StringRegData("k"));
  platform::TRegKeyNode* a = k->AddSubkey("a");
  a->AddSubkey("b")->SetValue("in", platform::REG_SZ, platform::StringRegData("a\\b"));
  a->AddSubkey("b")->AddSubkey("c");
  k->AddSubkey("a\\b")->SetValue("named", platform::REG_DWORD, platform::DwordRegData(1));
  k->AddSubkey("a\\b")->AddSubkey("never");
  k->AddSubkey("")->SetValue("empty", platform::REG_DWORD, platform::DwordRegData(2));
  k->AddSubkey("")->AddSubkey("below");
  k->AddSubkey("trail\\")->AddSubkey("x");
  k->AddSubkey("trail")->SetValue("t", platform::REG_BINARY, {1, 2});
}

TEST(ExportEquivalence, PathsThatDoNotWalkFromTheirParent) {
  TTestMachine machine(R"(
[HKEY_CURRENT_USER\Plain\One\Two]
"v"="2"
[HKEY_CURRENT_USER\Plain\Other]
)");
  AddAwkwardKeys(machine->Registry);
  TIORegistryEx io;
  const struct {
    const char* Key;
    bool Subkeys;
  } cases[] = {{"Awkward", true}, {"Awkward", false}, {"\\Awkward\\", true}, {"Awkward\\a", true}, {"", true}};
  for (const auto& c : cases) ExpectSameAsPlain(io, "HKEY_CURRENT_USER", c.Key, c.Subkeys);

  // Another key level delimiter makes every subkey path a single name, which the root mostly lacks.
  machine->Registry.CreateFullName("HKEY_CURRENT_USER\\Plain/One");
  io.SetKeyLevelDelim('/');
  ExpectSameAsPlain(io, "HKEY_CURRENT_USER", "Plain", true);
}

TEST(ExportEquivalence, LinksMergedRootsAndEveryKindOfData) {
  TTestMachine machine(R"(
[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control]
"s"="text"
"e"=str(2):"%windir%"
"m"=str(7):"a\0b"
"d"=dword:0000001a
"short"=hex(4):1a,00
"long"=hex(4):1a,00,00,00,ff
"noterm"=hex(1):41,00,42,00
"nul"=hex(1):41,00,00,00,42,00,00,00
"wide"=hex(1):e9,00,00,d8,41,00,00,00
"odd"=hex(1):41,00,42
"bin"=hex:00,7f,80,ff
"nobin"=hex:
"q"=hex(b):01,00,00,00,00,00,00,00
"none"=hex(0):
[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control\IDConfigDB]
"CurrentConfig"=dword:00000001
[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Hardware Profiles\0001\Software\Fonts]
"LogPixels"=dword:00000060
[HKEY_LOCAL_MACHINE\SYSTEM\Select]
"Current"=dword:00000001
[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.txt]
@="txtfile"
[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\txtfile\shell\open]
[HKEY_CURRENT_USER\Software\Classes\.txt]
@="user"
"only"=dword:00000003
[HKEY_CURRENT_USER\Software\Classes\userfile]
)");
  platform::ApplyBootLinks(machine->Registry);
  TIORegistryEx io;
  ExpectSameAsPlain(io, "HKEY_LOCAL_MACHINE", "SYSTEM", true, 20);
  ExpectSameAsPlain(io, "HKEY_LOCAL_MACHINE", "SYSTEM\\CurrentControlSet", true);
  ExpectSameAsPlain(io, "HKEY_CLASSES_ROOT", "", true, 10);
  ExpectSameAsPlain(io, "HKEY_CLASSES_ROOT", ".txt", true);
  ExpectSameAsPlain(io, "HKEY_CURRENT_CONFIG", "", true, 6);
  // An unknown root name reads HKEY_CURRENT_USER.
  ExpectSameAsPlain(io, "HKCU", "Software", true, 8);
}

}  // namespace
