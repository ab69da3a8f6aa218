// A small set over an unscoped enumeration with at most 32 members, held as one bit per member's ordinal.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace platform {

template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) Include(e);
  }
  constexpr bool Contains(E e) const { return (FBits >> static_cast<unsigned>(e)) & 1u; }
  constexpr void Include(E e) { FBits |= 1u << static_cast<unsigned>(e); }
  constexpr void Exclude(E e) { FBits &= ~(1u << static_cast<unsigned>(e)); }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint32_t Bits() const { return FBits; }
  constexpr bool operator==(const TSet&) const = default;

 private:
  uint32_t FBits = 0;
};

}  // namespace platform
