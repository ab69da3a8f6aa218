// The bytes of a stored value: a few kept in place, more in one block of exactly their size, so that the
// many small values of a big registry cost no allocation and the rest no spare capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace platform {

class TRegValueData {
 public:
  using value_type = uint8_t;
  using iterator = const uint8_t*;
  using const_iterator = const uint8_t*;

  TRegValueData() = default;
  explicit TRegValueData(std::span<const uint8_t> bytes) { Assign(bytes); }
  TRegValueData(const std::vector<uint8_t>& bytes) : TRegValueData(std::span<const uint8_t>(bytes)) {}
  TRegValueData(std::initializer_list<uint8_t> bytes)
      : TRegValueData(std::span<const uint8_t>(bytes.begin(), bytes.size())) {}
  TRegValueData(const TRegValueData& other) : TRegValueData(other.Bytes()) {}
  TRegValueData(TRegValueData&& other) noexcept;
  TRegValueData& operator=(const TRegValueData& other);
  TRegValueData& operator=(TRegValueData&& other) noexcept;
  ~TRegValueData() { Release(); }

  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  const uint8_t* data() const;
  const uint8_t* begin() const { return data(); }
  const uint8_t* end() const { return data() + FSize; }
  uint8_t operator[](size_t i) const { return data()[i]; }
  std::span<const uint8_t> Bytes() const { return {data(), FSize}; }
  // A copy for the callers that keep their own.
  operator std::vector<uint8_t>() const { return {begin(), end()}; }

  friend bool operator==(const TRegValueData& a, const TRegValueData& b) { return Same(a.Bytes(), b.Bytes()); }
  friend bool operator==(const TRegValueData& a, const std::vector<uint8_t>& b) { return Same(a.Bytes(), b); }

 private:
  static constexpr size_t kInPlace = sizeof(uint8_t*);
  static bool Same(std::span<const uint8_t> a, std::span<const uint8_t> b);
  void Assign(std::span<const uint8_t> bytes);
  void Release();
  uint8_t* Block() const;

  // Packed to 4 bytes, so that a value's name, type and data fill 48 bytes.
  uint32_t FSize = 0;
  // The bytes themselves up to kInPlace of them, else the address of their block.
  alignas(4) uint8_t FPlace[kInPlace] = {};
};

}  // namespace platform
