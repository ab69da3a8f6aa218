// The ASCII fold: its word and sixteen-character forms against the one for a character, over every byte,
// and the comparisons and prefix tests at their edges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/text/Ascii.h"

namespace {

using namespace platform;

// Checks case folding that changes the 26 ASCII letters and leaves other bytes as they are. The
// one-character forms are tested against plain arithmetic for all 256 values, and the word and
// sixteen-byte forms against UpperAsciiInto on the same text. The comparisons and prefix tests
// then run on small tables and single calls chosen at their edges.
TEST(Ascii, OnlyLettersFoldAndEveryWideFormFoldsAsOneCharacterDoes) {
  for (unsigned c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
    EXPECT_EQ(UpperAscii(ch), lower ? static_cast<char>(c - 32) : ch) << c;
    EXPECT_EQ(LowerAscii(ch), upper ? static_cast<char>(c + 32) : ch) << c;
  }
  // Each byte in every place of a word and a block, beside neighbours that border the letters.
  const unsigned char neighbours[] = {'@', 'A', 'Z', '[', '`', 'a', 'z', '{', 0x7F, 0x80, 0xC1, 0xE1, 0xFA, 0xFF};
  for (unsigned c = 0; c < 256; ++c)
    for (const unsigned char n : neighbours) {
      char text[16];
      // The tested byte fills the even places and the neighbour the odd ones, so a carry from one
      // byte into the next would show.
      for (size_t i = 0; i < 16; ++i) text[i] = static_cast<char>(i % 2 ? n : c);
      char expected[16];
      UpperAsciiInto(std::string_view(text, 16), expected);
      uint64_t word;
      // Copying keeps the bytes in memory order, so the result can be compared bytewise whatever
      // the machine's byte order.
      std::memcpy(&word, text, 8);
      word = UpperAsciiWord(word);
      EXPECT_EQ(std::memcmp(&word, expected, 8), 0) << c << " " << unsigned{n};
      char block[16];
      Store16(block, UpperAscii16(Load16(text)));
      EXPECT_EQ(std::memcmp(block, expected, 16), 0) << c << " " << unsigned{n};
    }
}

TEST(Ascii, ComparisonsIgnoreLetterCaseOnly) {
  struct TCase {
    const char *A, *B;
    int Order;
  };
  // Letters compare as upper case: "[" is 0x5B and sorts after "A", 0x41, though it would sort
  // before "a", 0x61. Bytes compare unsigned, so 0x80 comes after "Z".
  const TCase cases[] = {
      {"abc", "ABC", 0}, {"", "", 0},         {"a", "", 1},      {"ab", "abc", -1},    {"[", "a", 1},
      {"_", "A", 1},     {"\xE9", "\xC9", 1}, {"z", "\x80", -1}, {"Key1", "KEY2", -1},
  };
  for (const TCase& t : cases) {
    EXPECT_EQ(CompareIgnoringCase(t.A, t.B), t.Order) << t.A << " " << t.B;
    EXPECT_EQ(CompareIgnoringCase(t.B, t.A), -t.Order) << t.A << " " << t.B;
    EXPECT_EQ(EqualIgnoringCase(t.A, t.B), t.Order == 0) << t.A << " " << t.B;
  }
}

TEST(Ascii, ThePrefixTestsDifferOnlyOnTheEmptyPrefix) {
  EXPECT_TRUE(HasPrefix("rundll32.exe", "rundll32"));
  EXPECT_FALSE(HasPrefix("RUNDLL32.exe", "rundll32"));
  EXPECT_FALSE(HasPrefix("run", "rundll32"));
  EXPECT_TRUE(HasPrefix("anything", ""));
  EXPECT_FALSE(HasMarkPrefix("anything", ""));
  EXPECT_TRUE(HasMarkPrefix("hex:00", "hex:"));
  EXPECT_FALSE(HasMarkPrefix("hex", "hex:"));
  EXPECT_TRUE(HasPrefixIgnoringCase("HKEY_Local_Machine\\x", "hkey_local_machine"));
  EXPECT_FALSE(HasPrefixIgnoringCase("HKEY", "hkey_local"));
}

}  // namespace
