// Test data for the hive tests: the shared real hives unpacked into the build tree, and small hives
// written at test time through libhivex's write API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "HiveWriter.h"
#include "inputs/hives/HiveFormat.h"

namespace hivetest {

// The unpacked copy of ../shared/data/hives/<name>.xz in the build tree; empty when the shared data is
// not there (callers skip). Unpacking goes to a temporary name first, so parallel tests never see half.
std::string SharedHive(const std::string& name);

// A directory of its own in the build tree for one test in this process, emptied first.
std::string ScratchDirectory(const std::string& name);

// Writes a hive holding exactly these keys and values to out. libhivex cannot start a hive from nothing, so
// the shared NTUSER.DAT is emptied and refilled. False when the shared data is missing.
bool WriteTestHive(const std::string& out, const std::vector<TTestKey>& keys);

// A name in the written file changed in place: every key or value cell named From (UTF-8, as libhivex wrote
// it) is given the name To, of as many characters, in the cell's own form (Latin-1 or UTF-16LE).
struct TRename {
  std::string From, To;
};

// Writes the hive as WriteTestHive does, then renames cells in the file, the hints of the subkey lists that
// point at a renamed key following, so that the lists stay valid: names libhivex cannot write (its names
// are C strings, so a NUL inside is beyond it) and damage Windows never writes (two siblings of one name).
// Throws when a From names no cell or its To is no fit. False when the shared data is missing.
bool WriteRenamedTestHive(const std::string& out, const std::vector<TTestKey>& keys,
                          const std::vector<TRename>& renames);

// A hive of names that need care, below the root key "Names" (Latin-1 names unless said otherwise):
//   testnu          "plain" = REG_SZ "without the NUL"
//   testnu\0l       "whole" = dword 1, "va\0lue" = REG_SZ "latin", subkey "below"
//   wide\0名        (UTF-16) "wert\0€" = REG_SZ "wide"
//   x]\r\ny          "line" = REG_SZ "breaks"
//   "quoted"  a]b  end\0  \0  trailing space   (no values)
// False when the shared data is missing.
bool WriteOddNamesHive(const std::string& out);

// UTF-16LE bytes of a text with its terminator, as a string value is stored.
std::vector<uint8_t> Utf16z(const std::string& text);

// A file's bytes, read or written whole.
std::vector<uint8_t> ReadBytes(const std::string& file);
void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes);

// The little-endian fields of a hive's bytes (a std::string or a std::vector<uint8_t>) at an offset.
template <class Bytes>
uint16_t Get16(const Bytes& hive, size_t at) {
  uint16_t v;
  std::memcpy(&v, &hive[at], 2);
  return v;
}
template <class Bytes>
uint32_t Get32(const Bytes& hive, size_t at) {
  uint32_t v;
  std::memcpy(&v, &hive[at], 4);
  return v;
}
template <class Bytes>
void Put16(Bytes& hive, size_t at, uint16_t v) {
  std::memcpy(&hive[at], &v, 2);
}
template <class Bytes>
void Put32(Bytes& hive, size_t at, uint32_t v) {
  std::memcpy(&hive[at], &v, 4);
}

// The base block's checksum, the XOR of its words before the checksum field, worked out here apart from the
// code under test.
template <class Bytes>
uint32_t BaseChecksum(const Bytes& hive) {
  uint32_t sum = 0;
  for (size_t at = 0; at < platform::hiveformat::kBaseChecksum; at += 4) sum ^= Get32(hive, at);
  return sum;
}

// The base block's checksum made right again after a test changed a field of the block.
template <class Bytes>
void FixChecksum(Bytes& hive) {
  Put32(hive, platform::hiveformat::kBaseChecksum, BaseChecksum(hive));
}

}  // namespace hivetest
