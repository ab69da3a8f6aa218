// The SHA-256 digest that identifies file contents (what was read, what a backup holds).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using TSha256 = std::array<uint8_t, 32>;

TSha256 Sha256(std::string_view bytes);

// Lower-case hexadecimal, 64 characters.
std::string Sha256Hex(const TSha256& digest);

}  // namespace platform
