// Telling a hive that Windows would take as it is from one it would replay logs over first.
#include <gtest/gtest.h>

#include <cstring>

#include "HiveTestData.h"
#include "inputs/hives/HiveDirty.h"

using namespace platform;
using namespace platform::hiveformat;
using hivetest::Get32;
using hivetest::Put32;
using hivetest::ReadBytes;
using hivetest::WriteBytes;

namespace {

// A log in the format of Windows 8.1 on: the hive's base block (512 bytes), then HvLE entries of 512 bytes
// with these sequence numbers.
std::vector<uint8_t> NewLog(const std::vector<uint8_t>& hive, const std::vector<uint32_t>& sequences) {
  std::vector<uint8_t> log(hive.begin(), hive.begin() + kBaseLogEntries);
  for (const uint32_t sequence : sequences) {
    std::vector<uint8_t> entry(kLogEntryAlign, 0);
    std::memcpy(entry.data(), "HvLE", 4);
    Put32(entry, kLogEntrySize, static_cast<uint32_t>(kLogEntryAlign));
    Put32(entry, kLogEntrySequence, sequence);
    log.insert(log.end(), entry.begin(), entry.end());
  }
  return log;
}

// An old-style log: the base block, then "DIRT" and a bitmap of dirty sectors.
std::vector<uint8_t> OldLog(const std::vector<uint8_t>& hive, bool dirty) {
  std::vector<uint8_t> log(hive.begin(), hive.begin() + kBaseLogEntries);
  const size_t bitmap = Get32(hive, kBaseBinsSize) / 512 / 8;
  log.resize(kBaseLogEntries + 4 + bitmap, 0);
  std::memcpy(&log[kBaseLogEntries], "DIRT", 4);
  if (dirty) log[kBaseLogEntries + 4 + bitmap / 2] = 0x10;
  return log;
}

TEST(HiveDirtyReason, CleanHivesPassAndDirtyOnesSayWhy) {
  const std::string system = hivetest::SharedHive("SYSTEM");
  if (system.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::vector<uint8_t> hive = ReadBytes(system);
  const uint32_t sequence = Get32(hive, kBaseSecondarySequence);
  std::vector<uint8_t> halfWritten = hive;
  Put32(halfWritten, kBasePrimarySequence, sequence + 1);
  std::vector<uint8_t> badBaseBlock = NewLog(hive, {sequence + 5});
  badBaseBlock[0x30] ^= 1;  // its checksum no longer holds: Windows ignores such a log

  const struct {
    const char* what;
    std::vector<uint8_t> hive;
    const char* logName;  // beside the hive, or none
    std::vector<uint8_t> log;
    const char* says;  // a part of the reason, or nullptr for none
  } cases[] = {
      {"clean", hive, nullptr, {}, nullptr},
      {"sequence numbers differ", halfWritten, nullptr, {}, "sequence numbers"},
      {"log with only older entries", hive, "SYSTEM.LOG1", NewLog(hive, {sequence - 2, sequence - 1}), nullptr},
      {"log with a newer entry", hive, "SYSTEM.LOG1", NewLog(hive, {sequence - 1, sequence}), "LOG1"},
      {"log named in other case", hive, "system.log2", NewLog(hive, {sequence + 3}), "system.log2"},
      {"log whose base block is damaged", hive, "SYSTEM.LOG1", badBaseBlock, nullptr},
      {"old log marked dirty", hive, "SYSTEM.LOG", OldLog(hive, true), "marked dirty"},
      {"old log clean", hive, "SYSTEM.LOG", OldLog(hive, false), nullptr},
      {"a log of another hive", hive, "SOFTWARE.LOG1", NewLog(hive, {sequence + 3}), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = hivetest::ScratchDirectory("hive-dirty");
    const std::string file = dir + "/SYSTEM";
    WriteBytes(file, c.hive);
    if (c.logName) WriteBytes(dir + "/" + c.logName, c.log);
    const std::string reason = HiveDirtyReason(file, c.hive);
    if (!c.says) {
      EXPECT_EQ(reason, "");
      continue;
    }
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    EXPECT_EQ(reason.rfind(file + ": ", 0), 0u) << reason;
    EXPECT_NE(reason.find("boot Windows once"), std::string::npos) << reason;
  }
}

}  // namespace
