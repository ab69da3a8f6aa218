// A hive's integers, least significant byte first, read and written the same on any host.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "inputs/hives/LittleEndian.h"

using namespace platform::hiveformat;

namespace {

// The swap a big-endian host reads with, checked here where the host does not need it.
static_assert(detail::SwapBytes<uint16_t>(0x0102) == 0x0201);
static_assert(detail::SwapBytes<uint32_t>(0x01020304u) == 0x04030201u);
static_assert(detail::SwapBytes<uint64_t>(0x0102030405060788ull) == 0x8807060504030201ull);

constexpr std::array<uint8_t, 8> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88};

TEST(LittleEndian, ReadsTheFirstByteAsTheLeastSignificant) {
  EXPECT_EQ(LoadLittle<uint16_t>(kBytes.data()), 0x0201u);
  EXPECT_EQ(LoadLittle<uint32_t>(kBytes.data()), 0x04030201u);
  EXPECT_EQ(LoadLittle<uint64_t>(kBytes.data()), 0x8807060504030201ull);
  EXPECT_EQ(LoadLittle<uint32_t>(kBytes.data() + 3), 0x07060504u);  // at any offset
}

TEST(LittleEndian, WritesWhatItReadsBackAndNothingAround) {
  std::array<uint8_t, 12> out{};
  StoreLittle<uint64_t>(out.data() + 2, 0x8807060504030201ull);
  EXPECT_EQ((std::array<uint8_t, 8>{out[2], out[3], out[4], out[5], out[6], out[7], out[8], out[9]}), kBytes);
  EXPECT_EQ(out[0] | out[1] | out[10] | out[11], 0);
  StoreLittle<uint16_t>(out.data(), 0xBEEF);
  StoreLittle<uint32_t>(out.data() + 8, 0xCAFEF00Du);
  EXPECT_EQ(LoadLittle<uint16_t>(out.data()), 0xBEEF);
  EXPECT_EQ(LoadLittle<uint32_t>(out.data() + 8), 0xCAFEF00Du);
  EXPECT_EQ(out[8], 0x0D);
}

}  // namespace
