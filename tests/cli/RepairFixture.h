// What the repair tests share: findings that carry what a scan of the inputs saw, dumps, and the
// independent readers (libhivex's and libregf's tools) that check every hive a repair writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HiveTestData.h"
#include "cli/EventWriter.h"
#include "cli/Inputs.h"

namespace repairtest {

// A finding of the given fields (value and data may be empty), reason rtNoData unless given.
cli::TFindingFields Finding(const std::string& category, const std::string& root, const std::string& key,
                            const std::string& error, const std::string& value = "",
                            const std::string& reason = "rtNoData");

// The findings as a scan of inputs would write them (--format jsonl): each with its fingerprint, the inputs'
// id and whether they hold a file tree.
std::string Scanned(const std::vector<cli::TInput>& inputs, std::vector<cli::TFindingFields> findings);
// The same findings without any of that, as an older report or a hand-written one has them.
std::string Bare(const std::vector<cli::TFindingFields>& findings);

// An offline installation under root, as --windows finds it: the machine's SOFTWARE (with the profile of the
// user Ann, S-1-5-21-9-1001, added to what is given), SYSTEM, DEFAULT, and Ann's NTUSER.DAT and UsrClass.dat.
// False when the shared data the test hives are made from is missing.
struct TInstallation {
  std::string Config;  // root + "/Windows/System32/config/"
  std::string User;    // root + "/Users/Ann/"
};
bool WriteInstallation(const std::string& root, std::vector<hivetest::TTestKey> software,
                       const std::vector<hivetest::TTestKey>& system, const std::vector<hivetest::TTestKey>& user,
                       const std::vector<hivetest::TTestKey>& userClasses, TInstallation* where = nullptr);

// The whole registry of the inputs as `regsweep dump` writes it.
std::string Dump(const std::vector<cli::TInput>& inputs);

// libregf's export of a hive (`regfexport`, every key with its class name and every value), or empty with
// why set when libregf refuses the file. Tools missing: Available() says so.
struct TRegf {
  static bool Available();
  static std::string Export(const std::string& hive, std::string* why);
};
// Whether libhivex opens the hive and exports it whole (`hivexregedit --export`).
bool HivexReads(const std::string& hive, std::string* why);

// Runs f in a forked child that ends at file step `step` (counted from the child's start), as a crash there
// would; the child's exit status (kCrashStatus for the crash, also when a child of its own took the step and
// both ended), -1 when another signal ended it.
constexpr int kCrashStatus = 86;
int CrashedAt(uint64_t step, const std::function<int()>& f);

}  // namespace repairtest
