// The one hash behind every index of the project: eight bytes mixed at a time, the same value whether a text
// is handed in whole, in pieces or a character at a time, and a form that folds ASCII letters as it reads, so
// that texts equal without regard to case meet in one slot.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/text/Ascii.h"

namespace platform {

namespace detail {
// An odd constant with no pattern in its bits (the fraction of the golden ratio), the start of every hash.
constexpr uint64_t kHashSeed = 0x9E3779B97F4A7C15ull;

// One word into the state: the multiply carries each bit of the word upward, the shift brings the high half
// back down, so a slot picked by the low bits still depends on the whole word. The multiplier is the one of
// MurmurHash3's finaliser.
constexpr uint64_t HashMix(uint64_t state, uint64_t word) {
  state = (state ^ word) * 0xFF51AFD7ED558CCDull;
  return state ^ (state >> 32);
}

// MurmurHash3's 64-bit finaliser over the state, the unfinished word and the length: every input bit turns
// each output bit with a chance near one half, so both the low bits (a slot) and the top byte (a tag) serve.
// Never 0, so that callers may keep 0 for "no hash yet".
constexpr uint64_t HashFinish(uint64_t state, uint64_t tail, size_t size) {
  uint64_t h = state ^ tail ^ (static_cast<uint64_t>(size) << 56);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h | static_cast<uint64_t>(h == 0);
}

inline uint64_t LoadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
}  // namespace detail

// A text's hash, built a character at a time or a text at a time with the same result.
class THash {
 public:
  void Add(char c) {
    FTail |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << (8 * (FSize & 7));
    if ((++FSize & 7) == 0) {
      FState = detail::HashMix(FState, FTail);
      FTail = 0;
    }
  }
  void Add(std::string_view s) { AddText<false>(s); }
  // As Add(UpperAscii(c)) for each character, eight at a time.
  void AddFolded(std::string_view s) { AddText<true>(s); }
  uint64_t Value() const { return detail::HashFinish(FState, FTail, FSize); }

  static uint64_t Of(std::string_view s) {
    THash h;
    h.Add(s);
    return h.Value();
  }
  // Equal for texts that differ only in the case of ASCII letters.
  static uint64_t OfFolded(std::string_view s) {
    THash h;
    h.AddFolded(s);
    return h.Value();
  }

  // The bare mixing step a character at a time, for a filter that needs a value after every character of a
  // growing name: a shift and an xor more than FNV-1a's step, and no finish. Not the value Of gives.
  static constexpr uint64_t kStepStart = detail::kHashSeed;
  static constexpr uint64_t Step(uint64_t h, char c) { return detail::HashMix(h, static_cast<unsigned char>(c)); }

 private:
  template <bool Fold>
  void AddText(std::string_view s) {
    const auto word = [](const char* p) {
      const uint64_t w = detail::LoadWord(p);
      return Fold ? UpperAsciiWord(w) : w;
    };
    const auto one = [](char c) { return Fold ? UpperAscii(c) : c; };
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Whole words at once where they line up, as Add(char) would have built them.
      while (i < s.size() && (FSize & 7) != 0) Add(one(s[i++]));
      for (; i + 8 <= s.size(); i += 8) {
        FState = detail::HashMix(FState, word(s.data() + i));
        FSize += 8;
      }
      // The last bytes of a text of eight or more in one load, overlapping the word before; the bytes already
      // mixed are shifted out, leaving what Add(char) would have gathered.
      if (i < s.size() && (FSize & 7) == 0 && s.size() >= 8) {
        const size_t rest = s.size() - i;
        FTail = word(s.data() + s.size() - 8) >> (8 * (8 - rest));
        FSize += rest;
        return;
      }
    }
    for (; i < s.size(); ++i) Add(one(s[i]));
  }

  uint64_t FState = detail::kHashSeed, FTail = 0;
  size_t FSize = 0;
};

}  // namespace platform
