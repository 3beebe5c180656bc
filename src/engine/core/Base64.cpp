/*
 * Wraps nettle's Base64 routines in strings, sizing each output before the call.
 */
#include "engine/core/Base64.h"

#include <nettle/base64.h>

#include <cstdint>

namespace engine {

std::string Base64::Encode(std::string_view bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // This is an upper bound; the decoder reports the real length and resize trims to it, so "TQ=="
  // gets 3 bytes and keeps 1.
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  std::size_t length = out.size();
  if (base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()), text.size(), text.data()) != 1 ||
      base64_decode_final(&ctx) != 1) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

}  // namespace engine
