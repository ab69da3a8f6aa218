// Whole key trees of the registry store: copied and compared exactly (names, type numbers, data bytes and the
// order of values), link keys left out, since they are views of other keys.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class TRegKeyNode;
struct TRegValue;

// Adds from's values and subkeys (recursively) to to; values of the same name are overwritten in place.
void CopyKeyTree(const TRegKeyNode& from, TRegKeyNode& to);

// Whether both trees hold the same subkeys (names without regard to case) and the same values in the same
// order with the same names, types and bytes. On a difference, where says which key or value differs.
bool SameKeyTree(const TRegKeyNode& a, const TRegKeyNode& b, std::string* where = nullptr);

// Whether a link key is anywhere in the tree (the key itself included).
bool HoldsLink(const TRegKeyNode& key);

// Puts a value in at a place among the key's values (clamped to the end), the ones from there on after it.
void InsertValueAt(TRegKeyNode& key, size_t place, const TRegValue& value);

}  // namespace platform
