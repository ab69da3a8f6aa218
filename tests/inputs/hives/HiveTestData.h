// Test data for the hive tests: the shared real hives unpacked into the build tree, and small hives
// written at test time through libhivex's write API.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hivetest {

// The unpacked copy of ../shared/data/hives/<name>.xz in the build tree; empty when the shared data is
// not there (callers skip). Unpacking goes to a temporary name first, so parallel tests never see half.
std::string SharedHive(const std::string& name);

// A directory of its own in the build tree for one test in this process, emptied first.
std::string ScratchDirectory(const std::string& name);

struct TTestValue {
  std::string Name;
  uint32_t Type;
  std::vector<uint8_t> Data;
};
struct TTestKey {
  std::string Path;  // below the hive's root, backslash-separated; "" is the root
  std::vector<TTestValue> Values;
};

// Writes a hive holding exactly these keys and values to out. libhivex cannot start a hive from nothing, so
// the shared NTUSER.DAT is emptied and refilled. False when the shared data is missing.
bool WriteTestHive(const std::string& out, const std::vector<TTestKey>& keys);

// UTF-16LE bytes of a text with its terminator, as a string value is stored.
std::vector<uint8_t> Utf16z(const std::string& text);

}  // namespace hivetest
