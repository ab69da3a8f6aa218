// Sixteen characters at a time in the compiler's vector type, for the scans that run on every path a check
// makes: comparisons give 0xFF where they hold and 0 elsewhere, so blocks are combined with & and |.
#pragma once

#include <cstdint>
#include <cstring>

namespace platform {

using TChars16 = unsigned char __attribute__((vector_size(16)));
using TSignedChars16 = signed char __attribute__((vector_size(16)));

// The sixteen characters at at, which must all be readable.
inline TChars16 Load16(const char* at) {
  TChars16 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

inline void Store16(char* at, TChars16 v) { std::memcpy(at, &v, sizeof v); }

// Whether any comparison in the block held.
inline bool Any16(TChars16 v) {
  uint64_t half[2];
  std::memcpy(half, &v, sizeof half);
  return (half[0] | half[1]) != 0;
}

}  // namespace platform
