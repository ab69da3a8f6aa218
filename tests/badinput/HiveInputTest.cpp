// Bad hive files through `regsweep scan --hive`: the damaged shared hive, cut and garbage files, hives past
// Windows' limits and bad mount points end with exit status 2 and a message naming the file; nothing crashes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Command.h"
#include "inputs/hives/HiveTestData.h"
#include "platform/io/HostFiles.h"

using badinput::Regsweep;

namespace {

// Runs the regsweep program as a separate process on damaged hive files and bad mount points, and
// checks its exit status and message. The first test derives its bad files from a good shared hive
// or writes them into a scratch folder, then mounts each in turn. The second keeps the hive good
// and varies only the mount point. Both skip when the shared hive data is absent.
std::string Levels(size_t n) {
  std::string path;
  for (size_t i = 0; i < n; ++i) path += i ? "\\k" : "k";
  return path;
}

// Returning the path lets a row of the case table create its file in place, so the files exist
// before the loop starts.
std::string Write(const std::string& path, const std::string& bytes) {
  platform::WriteHostFile(path, bytes);
  return path;
}

}  // namespace

TEST(HiveInput, DamagedHivesEndTheScanWithStatusTwoAndTheFile) {
  const std::string corrupted = hivetest::SharedHive("corrupted_system_hive");
  const std::string good = hivetest::SharedHive("NTUSER.DAT");
  if (corrupted.empty() || good.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::string dir = badinput::Scratch("hives");
  const std::string bytes = platform::ReadHostFile(good);
  std::string noBins = bytes;
  namespace hf = platform::hiveformat;
  // Blanks the first bin's header in a copy and leaves the file header as it was, so the damage
  // shows only once the bins are read.
  for (size_t i = hf::kBinsStart; i < hf::kBinsStart + hf::kBinHeaderSize; ++i) noBins[i] = '\0';
  std::string badRoot = bytes;
  // Sets the root cell offset to 0x7F7F7F7F, over two billion, far beyond the end of the file.
  for (size_t i = hf::kBaseRootCell; i < hf::kBaseRootCell + 4; ++i) badRoot[i] = '\x7F';
  const std::string deep = dir + "/deep.hive";
  ASSERT_TRUE(hivetest::WriteTestHive(deep, {{Levels(300), {}}}));
  const std::string twins = dir + "/twins.hive";
  // The two names differ only in case, and registry key names ignore case, so the renamed hive
  // holds the same key twice.
  ASSERT_TRUE(
      hivetest::WriteRenamedTestHive(twins, {{"Software\\Dup1", {}}, {"Software\\Dup2", {}}}, {{"Dup2", "DUP1"}}));

  // Rows whose last field is dir check only that the path is named, not the reason. The too-deep
  // row mounts 300 levels at level 213, which gives 513, one past the limit.
  const struct {
    const char* Name;
    std::string Mount;
    std::string File;
    std::string What;
  } cases[] = {
      {"the damaged shared hive", "HKLM\\SYSTEM", corrupted, ": not a registry hive, or damaged ("},
      {"cut after the header", "HKCU", Write(dir + "/cut.hive", bytes.substr(0, 0x1100)), dir},
      {"empty", "HKCU", Write(dir + "/empty.hive", ""), ": not a registry hive, or damaged"},
      {"garbage", "HKCU", Write(dir + "/garbage.hive", std::string(70000, '\xA5')),
       ": not a registry hive, or damaged"},
      {"a registration text", "HKCU", Write(dir + "/text.hive", "REGEDIT4\r\n[HKCU\\A]\r\n"),
       ": not a registry hive, or damaged"},
      {"no first bin", "HKCU", Write(dir + "/nobins.hive", noBins), dir},
      {"the root key outside the file", "HKCU", Write(dir + "/badroot.hive", badRoot), dir},
      {"missing", "HKCU", dir + "/missing.hive", ": cannot open the registry hive"},
      {"keys too deep once mounted", "HKLM\\" + Levels(213), deep,
       ": damaged registry hive: keys nested deeper than 512"},
      {"two subkeys of one name", "HKCU", twins,
       ": damaged registry hive: two subkeys named 'Dup1' and 'DUP1' at key 'Software'"},
  };
  for (const auto& c : cases) {
    const auto r = Regsweep({"scan", "--no-progress", "--hive", c.Mount + "=" + c.File});
    EXPECT_EQ(r.Status, 2) << c.Name << ": " << r.Output;
    // rfind with position 0 matches only at the very start, so the message must be the first thing
    // printed.
    EXPECT_EQ(r.Output.rfind("regsweep: " + c.File + ":", 0), 0u) << c.Name << ": " << r.Output;
    EXPECT_NE(r.Output.find(c.What), std::string::npos) << c.Name << ": " << r.Output;
    // In a sanitizer build this finds a memory error report in the output and fails the case by
    // name.
    EXPECT_EQ(r.Output.find("AddressSanitizer"), std::string::npos) << c.Name;
  }
}

TEST(HiveInput, BadMountPointsAreRefusedNamingThem) {
  const std::string good = hivetest::SharedHive("NTUSER.DAT");
  if (good.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::string longName(256, 'n');
  const struct {
    const char* Name;
    std::string Mount;
    std::string What;
  } cases[] = {
      {"an unknown root", "HKXX\\A", "a hive mounts below HKLM, HKCU, HKU, HKCR or HKCC"},
      {"an empty key name", "HKLM\\A\\\\B", "empty key name in the mount path"},
      {"a key name past 255 characters", "HKLM\\" + longName, "cannot mount a hive here"},
      {"below the deepest key", "HKLM\\" + Levels(512), "deeper than 512"},
  };
  // The file is good in each row, so the mount point is the one thing that can be refused.
  // Levels(512) is itself within the limit, but a key below it would be at level 513.
  for (const auto& c : cases) {
    const auto r = Regsweep({"scan", "--no-progress", "--hive", c.Mount + "=" + good});
    EXPECT_EQ(r.Status, 2) << c.Name << ": " << r.Output;
    EXPECT_NE(r.Output.find(c.What), std::string::npos) << c.Name << ": " << r.Output;
  }
}
