// Writing key trees back into hive files: exactly what was asked for reads back, other tools still open the
// file, and a write that fails anywhere leaves the original file as it was.
#include <gtest/gtest.h>
#include <hivex.h>

#include <cstdlib>
#include <filesystem>

#include "HiveTestData.h"
#include "platform/Exception.h"
#include "platform/hives/HiveFile.h"
#include "platform/hives/HiveWriter.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/KeyTrees.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

class HiveWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = hivetest::ScratchDirectory("hive-writer");
    file = dir + "/NTUSER.DAT";
    const bool ok = hivetest::WriteTestHive(
        file,
        {{"Software\\Keep",
          {{"a", REG_SZ, hivetest::Utf16z("one")}, {"b", REG_DWORD, DwordRegData(2)}, {"c", REG_BINARY, {1, 2, 3}}}},
         {"Software\\Gone\\Deep", {{"x", REG_QWORD, QwordRegData(7)}}},
         {"Control Panel\\Desktop", {{"Wallpaper", REG_SZ, hivetest::Utf16z("")}}}});
    if (!ok) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  }
  void TearDown() override { SetHostWriteHook({}); }

  // The hive as it reads now, mounted in its own store.
  TRegKeyNode& Mounted(TRegistryStore& store) {
    MountHive(store, "HKCU", file);
    return *store.Root(HKEY_CURRENT_USER);
  }

  std::string dir, file;
};

TEST_F(HiveWriter, ChangedTreeReadsBackExactlyWithEveryValueType) {
  TRegistryStore store;
  TRegKeyNode& root = Mounted(store);
  ASSERT_TRUE(root.FindSubkey("Software")->RemoveSubkey("Gone"));
  TRegKeyNode* keep = store.FindFullName("HKCU\\Software\\Keep");
  keep->DeleteValue("b");
  keep->SetValue("b", REG_DWORD, DwordRegData(3));  // now last: the order is part of the content
  TRegKeyNode* added = store.CreateFullName("HKCU\\Software\\Added\\Types");
  const std::vector<TRegValue> types = {
      {"", REG_SZ, hivetest::Utf16z("default")},
      {"expand", REG_EXPAND_SZ, hivetest::Utf16z("%SystemRoot%\\x")},
      {"multi", REG_MULTI_SZ, MultiStringRegData({"a", "b"})},
      {"binary", REG_BINARY, {0, 255, 0}},
      {"dword", REG_DWORD, DwordRegData(0xDEADBEEF)},
      {"big endian", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}},
      {"qword", REG_QWORD, QwordRegData(0x0123456789ABCDEFull)},
      {"none", REG_NONE, {9, 9}},
      {"resource list", REG_RESOURCE_LIST, {1, 0, 0, 0}},
      {"odd type", 0x12345678, {1, 2, 3, 4, 5}},
      {"odd string", REG_SZ, {'a', 0, 'b'}},  // no terminator, odd length
      {"large", REG_BINARY, std::vector<uint8_t>(70000, 0x5A)},
      {"Caf\xC3\xA9", REG_SZ, hivetest::Utf16z("\xC3\xA9t\xC3\xA9")},
  };
  for (const auto& v : types) added->SetValue(v.Name, v.Type, v.Data);

  WriteHive(file, root);

  TRegistryStore back;
  std::string where;
  EXPECT_TRUE(SameKeyTree(Mounted(back), root, &where)) << where;
  EXPECT_EQ(back.FindFullName("HKCU\\Software\\Gone"), nullptr);
  // No scratch file is left beside the hive.
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
  // Other readers of the format take it too.
  hive_h* h = hivex_open(file.c_str(), 0);
  ASSERT_NE(h, nullptr);
  hivex_close(h);
  if (std::system("command -v hivexregedit > /dev/null") == 0) {
    const std::string cmd = "hivexregedit --export '" + file + "' '\\' > '" + dir + "/export.reg'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
}

TEST_F(HiveWriter, FailedWritesLeaveTheOriginalWhole) {
  const std::string before = ReadHostFile(file);
  TRegistryStore store;
  TRegKeyNode& root = Mounted(store);
  root.FindSubkey("Software")->RemoveSubkey("Keep");

  SetHostWriteHook([](const std::string&, std::string_view) { return false; });
  EXPECT_THROW(WriteHive(file, root), EInputError);
  SetHostWriteHook({});
  EXPECT_EQ(ReadHostFile(file), before);

  // Content no hive can hold: a link key.
  store.MakeLink("HKCU\\Software\\Link", "HKEY_LOCAL_MACHINE\\SOFTWARE");
  EXPECT_THROW(WriteHive(file, root), EInputError);
  EXPECT_EQ(ReadHostFile(file), before);

  // A file that is not a hive.
  const std::string notHive = dir + "/not-a-hive";
  WriteHostFile(notHive, "regf? no");
  EXPECT_THROW(WriteHive(notHive, root), EInputError);
  EXPECT_EQ(ReadHostFile(notHive), "regf? no");
}

TEST_F(HiveWriter, UnchangedTreeKeepsTheContent) {
  TRegistryStore store;
  TRegKeyNode& root = Mounted(store);
  WriteHive(file, root);
  TRegistryStore back;
  std::string where;
  EXPECT_TRUE(SameKeyTree(Mounted(back), root, &where)) << where;
}

}  // namespace
