// Stored value bytes: the same bytes back whether they sit in place or in a block, through copies and moves.
#include <gtest/gtest.h>

#include <numeric>
#include <utility>

#include "platform/registry/RegValueData.h"

namespace platform {
namespace {

std::vector<uint8_t> Bytes(size_t n) {
  std::vector<uint8_t> v(n);
  std::iota(v.begin(), v.end(), static_cast<uint8_t>(1));
  return v;
}

TEST(RegValueData, KeepsEveryLengthAroundTheInPlaceLimitThroughCopiesAndMoves) {
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 300u}) {
    const std::vector<uint8_t> want = Bytes(n);
    TRegValueData d(want);
    EXPECT_EQ(d.size(), n);
    EXPECT_TRUE(d == want) << n;
    EXPECT_EQ(static_cast<std::vector<uint8_t>>(d), want) << n;

    TRegValueData copy(d);
    TRegValueData moved(std::move(copy));
    EXPECT_TRUE(moved == want) << n;
    EXPECT_TRUE(copy.empty()) << n;

    // Assignments over data of the other storage kind, and onto itself.
    TRegValueData small(Bytes(3)), large(Bytes(40));
    small = d;
    large = std::move(moved);
    EXPECT_TRUE(small == want) << n;
    EXPECT_TRUE(large == want) << n;
    TRegValueData& same = small;
    small = same;
    EXPECT_TRUE(small == want) << n;
  }
  EXPECT_FALSE(TRegValueData(Bytes(9)) == TRegValueData(Bytes(8)));
  EXPECT_FALSE(TRegValueData({1, 2, 3}) == TRegValueData({1, 2, 4}));
}

}  // namespace
}  // namespace platform
