// Key and value names as a hive stores them (Latin-1 when compressed, else UTF-16LE): as text, in the order
// Windows keeps subkeys, and as the hints and hashes of the subkey indexes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The name's UTF-8, NULs kept. False when UTF-16 that is not well formed (or of odd length) cannot be made
// text, as the reader refuses it too.
bool HiveNameText(const uint8_t* name, size_t length, bool compressed, std::string& out);

// The name's UTF-16 code units.
std::u16string HiveNameUnits(const uint8_t* name, size_t length, bool compressed);

// Windows compares subkey names by their upper-cased UTF-16 units. Upper-casing covers ASCII and Latin-1
// letters, which is what the names of real hives use.
char16_t HiveUpcase(char16_t c);
int CompareHiveNames(const std::u16string& a, const std::u16string& b);

// The lh entry's hash: h = h * 37 + upper-cased unit, over the whole name.
uint32_t HiveNameHash(const std::u16string& units);
// The lf entry's hint: the name's first four characters, one byte each, zero-padded.
uint32_t HiveNameHint(const std::u16string& units);

}  // namespace platform
