// The bit array: growth, the lowest clear bit and the index error.
#include <gtest/gtest.h>

#include "platform/containers/Bits.h"

namespace platform {
namespace {

TEST(BitsTest, GrowsWhenABitPastTheEndIsSet) {
  TBits bits;
  EXPECT_EQ(bits.Size(), 0);
  // Reading past the end gives false and must not grow the array, or the size below would be 6
  // instead of 4.
  EXPECT_FALSE(bits.Bits(5));
  bits.SetBits(3, true);
  EXPECT_EQ(bits.Size(), 4);
  EXPECT_TRUE(bits.Bits(3));
  EXPECT_FALSE(bits.Bits(2));
  bits.SetSize(2);
  EXPECT_EQ(bits.Size(), 2);
  EXPECT_FALSE(bits.Bits(3));
}

TEST(BitsTest, OpenBitIsTheLowestClearBitOrTheSize) {
  TBits bits;
  EXPECT_EQ(bits.OpenBit(), 0);
  bits.SetBits(0, true);
  bits.SetBits(1, true);
  // Both bits of a two-bit array are set, so the answer is the size, 2.
  EXPECT_EQ(bits.OpenBit(), 2);
  bits.SetBits(4, true);
  EXPECT_EQ(bits.OpenBit(), 2);
  bits.SetBits(0, false);
  EXPECT_EQ(bits.OpenBit(), 0);
}

TEST(BitsTest, NegativeIndexesRaiseTheIndexError) {
  TBits bits;
  // The unary plus turns each lambda into a plain function pointer, giving the list the single
  // element type it needs.
  for (auto op : {+[](TBits& b) { b.SetBits(-1, true); }, +[](TBits& b) { (void)b.Bits(-1); },
                  +[](TBits& b) { b.SetSize(-1); }}) {
    try {
      op(bits);
      FAIL() << "no error raised";
    } catch (const EBitsError& e) {
      EXPECT_STREQ(e.what(), "Bits index out of range");
    }
  }
}

}  // namespace
}  // namespace platform
