// The hex table against printf's digits: every byte in both cases, and the number widths IntToHex pads to.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/text/Hex.h"
#include "platform/text/Text.h"

namespace {

using platform::THexCase;

// Expected digits come from the C library, so the hex functions are held to an independent source.
// Printf hands the width over before the value, which fits only formats with a star, such as
// "%0*llx"; the IntToHex test calls snprintf itself because its buffer size is part of the check.
std::string Printf(const char* format, unsigned long long v, int width = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, width, v);
  return buf;
}

TEST(Hex, EveryByteInBothCasesAsPrintfWritesIt) {
  for (unsigned b = 0; b < 256; ++b) {
    char out[2];
    platform::PutHexByte(out, static_cast<uint8_t>(b), THexCase::kLower);
    EXPECT_EQ(std::string(out, 2), Printf("%0*llx", b, 2)) << b;
    platform::PutHexByte(out, static_cast<uint8_t>(b), THexCase::kUpper);
    EXPECT_EQ(std::string(out, 2), Printf("%0*llX", b, 2)) << b;
    EXPECT_EQ(std::string(platform::HexPiece(static_cast<uint8_t>(b), THexCase::kUpper), 3),
              Printf("%0*llX", b, 2) + ",");
  }
}

TEST(Hex, Hex32AndHexTextKeepTheOrderOfTheirDigits) {
  char out[8];
  platform::PutHex32(out, 0x0123ABCDu, THexCase::kUpper);
  EXPECT_EQ(std::string(out, 8), "0123ABCD");
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  EXPECT_EQ(platform::HexText(std::string("\x00\x7f\x80\xff", 4), THexCase::kLower), "007f80ff");
  EXPECT_EQ(platform::HexText("", THexCase::kLower), "");
}

TEST(Hex, IntToHexPadsAsPrintfDoes) {
  const unsigned long long values[] = {0, 1, 0xF, 0x10, 0xABC, 0xFFFFFFFFull, 0x8000000000000000ull, ~0ull};
  for (const unsigned long long v : values)
    for (const int digits : {-40, -3, 0, 1, 2, 4, 8, 16, 20, 31, 40}) {
      // A negative width makes printf pad with spaces on the right: 0xF at -3 gives "F" and two
      // spaces. The buffer holds 31 characters and the terminator, so widths 40 and -40 are cut to
      // 31, and IntToHex must match that too.
      char expected[32];
      std::snprintf(expected, sizeof expected, "%0*llX", digits, v);
      EXPECT_EQ(platform::IntToHex(v, digits), expected) << v << " " << digits;
    }
}

}  // namespace
