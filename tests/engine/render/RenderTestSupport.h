#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace render_test {

using Pixel = std::array<int, 4>;

inline Pixel At(const engine::Image& image, int x, int y) {
  const std::uint8_t* p = image.Pixels() + (static_cast<std::size_t>(y) * image.Width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Whether every channel is within tolerance of the expected one.
inline bool Near(const Pixel& a, const Pixel& b, int tolerance) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (a[i] - b[i] > tolerance || b[i] - a[i] > tolerance) return false;
  }
  return true;
}

// An opaque page of w x h filled by a function of the texel, as a PNG file.
template <class Fill>
void WritePage(const std::filesystem::path& file, int w, int h, Fill fill) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Pixel c = fill(x, y);
      for (int k = 0; k < 4; ++k) px[(static_cast<std::size_t>(y) * w + x) * 4 + k] = static_cast<std::uint8_t>(c[k]);
    }
  }
  engine::Image::FromStraight(px.data(), w, h).WritePng(file.string());
}

}  // namespace render_test
