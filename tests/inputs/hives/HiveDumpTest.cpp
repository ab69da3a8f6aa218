// A mounted hive's dump, the whole store as registration text, reads back to the same tree and the same
// text: the shared real hives, and a hive of names that a key line cannot hold as they are.
#include <gtest/gtest.h>

#include "HiveTestData.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/registry/KeyTrees.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;

TEST(HiveDump, EveryHiveReadsBackToTheSameTree) {
  std::vector<std::string> files;
  for (const char* name : {"SYSTEM", "NTUSER.DAT", "UsrClass.dat"}) {
    const std::string file = hivetest::SharedHive(name);
    if (file.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    files.push_back(file);
  }
  files.push_back(hivetest::ScratchDirectory("hive-dump") + "/odd.hive");
  ASSERT_TRUE(hivetest::WriteOddNamesHive(files.back()));
  for (const std::string& file : files) {
    TRegistryStore mounted;
    MountHive(mounted, "HKU\\Dumped", file);
    const std::string dump = SaveRegistrationText(mounted);
    TRegistryStore loaded;
    try {
      LoadRegistrationText(loaded, dump, "dump.reg");
    } catch (const EInputError& e) {
      ADD_FAILURE() << file << ": the dump does not read back: " << e.what();
      continue;
    }
    const TRegKeyNode* back = loaded.FindFullName("HKU\\Dumped");
    ASSERT_NE(back, nullptr) << file;
    std::string where;
    EXPECT_TRUE(SameKeyTree(*mounted.FindFullName("HKU\\Dumped"), *back, &where)) << file << ": " << where;
    EXPECT_TRUE(SaveRegistrationText(loaded) == dump) << file << ": the names keep their spelling";
  }
}

// The key line of each odd name, as the dump shows it; the names a line holds as they are stay as they are.
TEST(HiveDump, KeyLinesOfOddNames) {
  const std::string file = hivetest::ScratchDirectory("hive-dump-lines") + "/odd.hive";
  if (!hivetest::WriteOddNamesHive(file)) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  TRegistryStore store;
  MountHive(store, "HKCU", file);
  const std::string dump = SaveRegistrationText(store);
  for (const char* line : {
           "[HKEY_CURRENT_USER\\Names\\\"\\0\"]\r\n",
           "[HKEY_CURRENT_USER\\Names\\\"\\\"quoted\\\"\"]\r\n",
           "[HKEY_CURRENT_USER\\Names\\\"a\\x5Db\"]\r\n",
           "[HKEY_CURRENT_USER\\Names\\\"end\\0\"]\r\n",
           "[HKEY_CURRENT_USER\\Names\\testnu]\r\n\"plain\"=\"without the NUL\"\r\n",
           "[HKEY_CURRENT_USER\\Names\\\"testnu\\0l\"]\r\n\"whole\"=dword:00000001\r\n\"va\\0lue\"=\"latin\"\r\n",
           "[HKEY_CURRENT_USER\\Names\\\"testnu\\0l\"\\below]\r\n",
           "[HKEY_CURRENT_USER\\Names\\trailing space ]\r\n",
           "[HKEY_CURRENT_USER\\Names\\\"wide\\0\xE5\x90\x8D\"]\r\n\"wert\\0\xE2\x82\xAC\"=\"wide\"\r\n",
           "[HKEY_CURRENT_USER\\Names\\\"x\\x5D\\x0D\\x0Ay\"]\r\n\"line\"=\"breaks\"\r\n",
       })
    EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin\n" << dump;
}
