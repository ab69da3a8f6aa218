// What readers other than ours make of a hive file: libregf (regfexport, python3-libregf) and libhivex
// (hivexregedit). Each call says through ok and why whether the tool read the file at all.
#pragma once

#include <string>
#include <vector>

namespace hivetest {

// Empty when every tool is there, else what is missing (tests skip saying so).
std::string MissingIndependentReaders();

struct TReading {
  bool Ok = false;
  std::string Why;                 // the tool's complaint when not ok
  std::vector<std::string> Lines;  // what it printed, line by line
};

// libregf's dump of every key and value (tests/inputs/hives/regf_dump.py); with lookupPrefix, every key
// whose path starts so is looked up again by its path.
TReading RegfDump(const std::string& hive, const std::string& lookupPrefix = std::string(1, '\x01'));
// Whether regfexport reads the whole hive without an error.
TReading RegfExport(const std::string& hive);
// hivexregedit's export of the whole hive as registration text.
TReading HivexExport(const std::string& hive);

// Lines without those that a removal takes away: of regf_dump, the key lines and value lines of key path and
// everything below it, or with valueName only that value's line.
std::vector<std::string> DumpWithout(const std::vector<std::string>& dump, const std::string& path);
std::vector<std::string> DumpWithoutValue(const std::vector<std::string>& dump, const std::string& path,
                                          const std::string& valueName);
// Of a hivexregedit export: the sections of key path and below it.
std::vector<std::string> ExportWithout(const std::vector<std::string>& exported, const std::string& path);

}  // namespace hivetest
