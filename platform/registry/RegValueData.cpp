// Stored value bytes, in place or in an exact-size block.
#include "platform/registry/RegValueData.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace platform {

uint8_t* TRegValueData::Block() const {
  uint8_t* p;
  std::memcpy(&p, FPlace, sizeof p);
  return p;
}

const uint8_t* TRegValueData::data() const { return FSize <= kInPlace ? FPlace : Block(); }

void TRegValueData::Assign(std::span<const uint8_t> bytes) {
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("registry value data too long");
  if (bytes.size() <= kInPlace) {
    if (!bytes.empty()) std::memcpy(FPlace, bytes.data(), bytes.size());
  } else {
    auto* p = new uint8_t[bytes.size()];
    std::memcpy(p, bytes.data(), bytes.size());
    std::memcpy(FPlace, &p, sizeof p);
  }
  FSize = static_cast<uint32_t>(bytes.size());
}

void TRegValueData::Release() {
  if (FSize > kInPlace) delete[] Block();
  FSize = 0;
}

TRegValueData::TRegValueData(TRegValueData&& other) noexcept : FSize(other.FSize) {
  std::memcpy(FPlace, other.FPlace, sizeof FPlace);
  other.FSize = 0;
}

TRegValueData& TRegValueData::operator=(const TRegValueData& other) {
  if (this != &other) {
    TRegValueData copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TRegValueData& TRegValueData::operator=(TRegValueData&& other) noexcept {
  if (this != &other) {
    Release();
    FSize = other.FSize;
    std::memcpy(FPlace, other.FPlace, sizeof FPlace);
    other.FSize = 0;
  }
  return *this;
}

bool TRegValueData::Same(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace platform
