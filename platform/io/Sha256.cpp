// SHA-256 through Nettle, the small cryptographic library Debian ships as nettle-dev.
#include "platform/io/Sha256.h"

#include <nettle/sha2.h>

namespace platform {

TSha256 Sha256(std::string_view bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  // Nettle takes a size_t length, so a large file is hashed in one call.
  sha256_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  TSha256 digest{};
  sha256_digest(&ctx, digest.size(), digest.data());
  return digest;
}

std::string Sha256Hex(const TSha256& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * digest.size());
  for (const uint8_t b : digest) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace platform
