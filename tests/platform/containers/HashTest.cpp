// The one hash: the folded form agrees with hashing the upper-cased text however it is handed in, and the bits
// the indexes use (the low ones for a place, the top byte for a tag) are spread even over keys alike.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/containers/Hash.h"
#include "platform/text/Text.h"

namespace platform {
namespace {

// Bytes on both sides of each edge the word-at-a-time fold must keep: around 'a'..'z' and 'A'..'Z', and bytes
// with the high bit set (UTF-8), which must never change.
constexpr char kEdgeBytes[] = {'@', 'A',    'Z',    '[',    '`',    'a',    'm',   'z',
                               '{', '\x7F', '\x80', '\xC3', '\xE1', '\xFA', '\xFF'};

TEST(HashTest, FoldedIsTheHashOfTheUpperCasedTextHoweverItIsHandedIn) {
  for (size_t length = 0; length <= 19; ++length)
    for (const char edge : kEdgeBytes)
      for (size_t at = 0; at < length || (length == 0 && at == 0); ++at) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>('b' + i % 20);
        if (length > 0) text[at] = edge;
        const uint64_t expected = THash::Of(UpperCase(text));
        ASSERT_EQ(THash::OfFolded(text), expected) << text;
        // Pieces that leave the state between words, so that every path of the word-at-a-time form is taken.
        for (size_t cut = 0; cut <= length; ++cut) {
          THash pieces;
          pieces.AddFolded(std::string_view(text).substr(0, cut));
          pieces.AddFolded(std::string_view(text).substr(cut));
          ASSERT_EQ(pieces.Value(), expected) << text << " cut at " << cut;
        }
      }
}

TEST(HashTest, TextsThatDifferAnywhereHashApart) {
  // One byte changed at each place, including the bytes a shorter load overlaps.
  const std::string base = "HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES\\CLSID";
  std::set<uint64_t> seen{THash::Of(base)};
  for (size_t at = 0; at < base.size(); ++at) {
    std::string changed = base;
    changed[at] = '#';
    EXPECT_TRUE(seen.insert(THash::Of(changed)).second) << changed;
  }
  // The length counts: a text and the same with a zero byte after it differ.
  EXPECT_NE(THash::Of(std::string_view("AB")), THash::Of(std::string_view("AB\0", 3)));
  EXPECT_NE(THash::Of(""), THash::Of(std::string_view("\0", 1)));
  EXPECT_NE(THash::Of(""), 0u);
}

TEST(HashTest, PlacesAndTagsAreSpreadOverNumberedKeys) {
  // Keys as a tree gives them, alike but for a counter; placed into 1024 slots by the low bits, four keys a
  // slot on average leave about e^-4 of the slots empty (19); a hash keeping some low bit fixed leaves half.
  constexpr size_t kSlots = 1024, kKeys = 4 * kSlots;
  std::vector<size_t> perSlot(kSlots);
  std::set<uint8_t> tags;
  for (size_t k = 0; k < kKeys; ++k) {
    const uint64_t h = THash::Of("\\WINDOWS\\SYSTEM32\\FILE" + std::to_string(k) + ".DLL");
    ++perSlot[h & (kSlots - 1)];
    tags.insert(static_cast<uint8_t>(h >> 56));
  }
  size_t empty = 0, most = 0;
  for (const size_t n : perSlot) {
    empty += n == 0;
    most = std::max(most, n);
  }
  EXPECT_LT(empty, 60u);
  EXPECT_LT(most, 16u);
  EXPECT_GT(tags.size(), 240u);
}

TEST(HashTest, TheStepSpreadsNamesThatShareAStart) {
  // The per-character step feeds a filter of two bits out of 32: names that differ in their last character
  // must land on different bits often.
  std::set<uint64_t> bits;
  for (char c = 'A'; c <= 'Z'; ++c) {
    uint64_t h = THash::kStepStart;
    for (const char n : std::string("SETUP") + c) h = THash::Step(h, n);
    bits.insert((h * 0x9E3779B97F4A7C15ull) >> 59);
  }
  EXPECT_GT(bits.size(), 12u);
}

}  // namespace
}  // namespace platform
