#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// What a frame shows: the world point at the centre of the picture and half
// the world height it spans. The backend fills in its size in pixels; the
// width in the world follows from its shape.
struct RenderView {
  Vec2 centre{};
  float halfHeight = 5.0f;
  int width = 0;   // pixels
  int height = 0;  // pixels

  float PixelsPerUnit() const { return height > 0 && halfHeight > 0.0f ? height / (2.0f * halfHeight) : 1.0f; }
  float HalfWidth() const { return height > 0 ? halfHeight * static_cast<float>(width) / height : halfHeight; }
  // World to pixels, y down, (0, 0) the top-left corner of the picture.
  Vec2 ToPixels(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - centre.x) * ppu + width * 0.5f, height * 0.5f - (world.y - centre.y) * ppu};
  }
  // A world direction (not a point) in pixels.
  Vec2 ToPixelVector(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {world.x * ppu, -world.y * ppu};
  }
};

}  // namespace engine
