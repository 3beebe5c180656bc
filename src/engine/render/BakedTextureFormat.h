#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/TexelMath.h"

namespace engine {

// The layout of a texture baked at build time (tools/atlas writes it, the
// engine reads it with one read or a memory map and hands it to the renderer
// as it is):
//
//   offset  bytes  what (each a little-endian 32-bit word but the magic)
//        0      4  "MVTX"
//        4      4  version, 1
//        8      4  width of level 0, the picture at full resolution
//       12      4  height of level 0
//       16      4  alpha: 0 straight, 1 premultiplied
//       20      4  first level held (the level of detail: 1 is half the width and height)
//       24      4  levels held: from the first down to 1x1
//       28      4  bytes before the first texel, 32
//       32         the levels, largest first, each width x height RGBA texels,
//                  8 bits a channel, rows top to bottom with no padding
//
// Level n is max(1, width >> n) by max(1, height >> n), the next one down
// the 2x2 average of its premultiplied texels (TexelMath::Halve), so the
// levels of a file are the mips a renderer samples when it draws smaller.
struct BakedTextureFormat {
  static constexpr char kMagic[4] = {'M', 'V', 'T', 'X'};
  static constexpr std::uint32_t kVersion = 1;
  static constexpr std::uint32_t kHeaderBytes = 32;
  static constexpr std::uint32_t kStraight = 0;
  static constexpr std::uint32_t kPremultiplied = 1;
  static constexpr int kMaxSide = 16384;

  // Levels of a whole chain, from full size down to 1x1.
  static int ChainLength(int width, int height) {
    int levels = 1;
    while (width > 1 || height > 1) {
      width = TexelMath::HalfSide(width);
      height = TexelMath::HalfSide(height);
      ++levels;
    }
    return levels;
  }
  static int Side(int side, int level) {
    for (int i = 0; i < level; ++i) side = TexelMath::HalfSide(side);
    return side;
  }
  static std::size_t LevelBytes(int width, int height, int level) {
    return static_cast<std::size_t>(Side(width, level)) * static_cast<std::size_t>(Side(height, level)) * 4;
  }
  // The size of a file holding the chain from firstLevel down.
  static std::size_t FileBytes(int width, int height, int firstLevel) {
    std::size_t bytes = kHeaderBytes;
    for (int level = firstLevel; level < ChainLength(width, height); ++level) bytes += LevelBytes(width, height, level);
    return bytes;
  }
};

}  // namespace engine
