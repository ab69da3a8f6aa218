// Unsigned integers as a hive file holds them, least significant byte first, read and written whatever the
// host's byte order. The callers check that the bytes are there.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

namespace platform::hiveformat {

namespace detail {
template <std::unsigned_integral T>
constexpr T SwapBytes(T v) {
  T r = 0;
  for (size_t i = 0; i < sizeof(T); ++i) r = static_cast<T>((r << 8) | ((v >> (8 * i)) & 0xFF));
  return r;
}
}  // namespace detail

template <std::unsigned_integral T>
T LoadLittle(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = detail::SwapBytes(v);
  return v;
}

template <std::unsigned_integral T>
void StoreLittle(uint8_t* p, T v) {
  if constexpr (std::endian::native == std::endian::big) v = detail::SwapBytes(v);
  std::memcpy(p, &v, sizeof v);
}

}  // namespace platform::hiveformat
