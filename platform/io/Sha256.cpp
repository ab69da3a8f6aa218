// SHA-256 through Nettle, the small cryptographic library Debian ships as nettle-dev.
#include "platform/io/Sha256.h"

#include <nettle/sha2.h>

#include "platform/text/Hex.h"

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
  return HexText(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()), THexCase::kLower);
}

}  // namespace platform
