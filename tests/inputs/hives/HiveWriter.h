// Small hives written at test time through libhivex's write API. libhivex cannot start a hive from nothing, so
// a real hive is emptied below its root and refilled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hivetest {

struct TTestValue {
  std::string Name;
  uint32_t Type;
  std::vector<uint8_t> Data;
};

struct TTestKey {
  std::string Path;  // below the hive's root, backslash-separated; "" is the root
  std::vector<TTestValue> Values;
};

// Writes to out the hive base emptied of every key and value and holding exactly these keys and values; the
// folder of out is made when missing. Throws naming the file libhivex refused.
void WriteEmptiedHive(const std::string& base, const std::string& out, const std::vector<TTestKey>& keys);

}  // namespace hivetest
