/*
 * Hashes the bytes in one pass with Nettle and spells the digest as text, two characters per byte.
 */
#include "engine/core/Md5.h"

#include <nettle/md5.h>

#include <cstdint>

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * MD5_DIGEST_SIZE);
  for (std::uint8_t b : digest) {
    // High nibble first, so byte 0xA3 becomes "a3".
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0F]);
  }
  return hex;
}

}  // namespace engine
