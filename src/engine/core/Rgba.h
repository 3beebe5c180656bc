/*
 * A small colour value, opaque white by default, whose operations also work in constant
 * expressions and never clamp a channel.
 */
#pragma once

#include <cstdint>

namespace engine {

// A colour as four floats in 0..1.
struct Rgba {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // From 0xRRGGBB, as art notes write colours.
  static constexpr Rgba FromHex(std::uint32_t rgb, float alpha = 1.0f) {
    // 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0; bits above the low 24 are
    // dropped.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  static constexpr Rgba Lerp(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Rgba&) const = default;
};

}  // namespace engine
