#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

// The arithmetic of RGBA texels, 8 bits a channel, shared by the pictures the
// game makes at run time and the atlas baked at build time, so both give the
// same bytes.
struct TexelMath {
  // One straight-alpha texel to premultiplied, rounded.
  static void Premultiply(const std::uint8_t* in, std::uint8_t* out) {
    const unsigned a = in[3];
    out[0] = static_cast<std::uint8_t>((in[0] * a + 127) / 255);
    out[1] = static_cast<std::uint8_t>((in[1] * a + 127) / 255);
    out[2] = static_cast<std::uint8_t>((in[2] * a + 127) / 255);
    out[3] = static_cast<std::uint8_t>(a);
  }

  // One premultiplied texel back to straight alpha (black where transparent).
  static void Unpremultiply(const std::uint8_t* in, std::uint8_t* out) {
    const unsigned a = in[3];
    for (int k = 0; k < 3; ++k) {
      out[k] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (in[k] * 255u + a / 2) / a));
    }
    out[3] = static_cast<std::uint8_t>(a);
  }

  // The side of the next smaller mip level.
  static int HalfSide(int side) { return side > 1 ? side / 2 : 1; }

  // The next smaller mip level of premultiplied texels: each texel the
  // average of the 2x2 above it (an odd last row or column repeats).
  static void Halve(const std::uint8_t* src, int srcWidth, int srcHeight, std::uint8_t* dst) {
    const int dstWidth = HalfSide(srcWidth);
    const int dstHeight = HalfSide(srcHeight);
    for (int y = 0; y < dstHeight; ++y) {
      const int y0 = std::min(y * 2, srcHeight - 1);
      const int y1 = std::min(y * 2 + 1, srcHeight - 1);
      for (int x = 0; x < dstWidth; ++x) {
        const int x0 = std::min(x * 2, srcWidth - 1);
        const int x1 = std::min(x * 2 + 1, srcWidth - 1);
        const std::uint8_t* a = src + (static_cast<std::size_t>(y0) * srcWidth + x0) * 4;
        const std::uint8_t* b = src + (static_cast<std::size_t>(y0) * srcWidth + x1) * 4;
        const std::uint8_t* c = src + (static_cast<std::size_t>(y1) * srcWidth + x0) * 4;
        const std::uint8_t* d = src + (static_cast<std::size_t>(y1) * srcWidth + x1) * 4;
        std::uint8_t* o = dst + (static_cast<std::size_t>(y) * dstWidth + x) * 4;
        for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
  }
};

}  // namespace engine
