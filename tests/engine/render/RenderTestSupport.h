#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/BakedTextureFormat.h"
#include "engine/render/Image.h"
#include "engine/render/TexelMath.h"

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

// A w x h page filled by a function of the texel (straight alpha), baked as
// the build bakes it: its premultiplied chain from firstLevel down, kept
// premultiplied or turned back to straight.
template <class Fill>
void WriteBaked(const std::filesystem::path& file, int w, int h, bool premultiplied, int firstLevel, Fill fill) {
  using F = engine::BakedTextureFormat;
  std::vector<std::vector<std::uint8_t>> chain(1, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Pixel c = fill(x, y);
      const std::uint8_t straight[4] = {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                        static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[3])};
      engine::TexelMath::Premultiply(straight, &chain[0][(static_cast<std::size_t>(y) * w + x) * 4]);
    }
  }
  for (int level = 1; level < F::ChainLength(w, h); ++level) {
    chain.emplace_back(F::LevelBytes(w, h, level));
    engine::TexelMath::Halve(chain[level - 1].data(), F::Side(w, level - 1), F::Side(h, level - 1),
                             chain[level].data());
  }
  std::string bytes(F::kMagic, 4);
  const auto word = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
  };
  word(F::kVersion);
  word(static_cast<std::uint32_t>(w));
  word(static_cast<std::uint32_t>(h));
  word(premultiplied ? F::kPremultiplied : F::kStraight);
  word(static_cast<std::uint32_t>(firstLevel));
  word(static_cast<std::uint32_t>(F::ChainLength(w, h) - firstLevel));
  word(F::kHeaderBytes);
  for (std::size_t level = static_cast<std::size_t>(firstLevel); level < chain.size(); ++level) {
    for (std::size_t i = 0; i < chain[level].size(); i += 4) {
      std::uint8_t out[4];
      if (premultiplied) {
        std::copy(&chain[level][i], &chain[level][i] + 4, out);
      } else {
        engine::TexelMath::Unpremultiply(&chain[level][i], out);
      }
      bytes.append(reinterpret_cast<const char*>(out), 4);
    }
  }
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A baked atlas in folder of one 64 x 64 page filled by a function of the texel, 4 units
// across, with one region "page" over all of it, and its levels of detail 0 and 1 for a design
// of 240 x 320 (a window of 120 x 160 takes level 1); its atlas.json is the file to load.
template <class Fill>
std::filesystem::path WriteBakedAtlas(const std::filesystem::path& folder, Fill fill) {
  WriteBaked(folder / "atlas.premultiplied.mvtx", 64, 64, true, 0, fill);
  for (int lod = 0; lod < 2; ++lod) {
    WriteBaked(folder / ("atlas.lod" + std::to_string(lod) + ".mvtx"), 64, 64, false, lod, fill);
  }
  const std::filesystem::path json = folder / "atlas.json";
  std::ofstream(json) << R"({"pixelsPerUnit": 16, "pages": ["atlas.png"], "designSize": [240, 320],
    "baked": [{"width": 64, "height": 64, "premultiplied": "atlas.premultiplied.mvtx",
               "levelsOfDetail": ["atlas.lod0.mvtx", "atlas.lod1.mvtx"]}],
    "regions": {"page": {"x": 0, "y": 0, "w": 64, "h": 64}}})";
  return json;
}

}  // namespace render_test
