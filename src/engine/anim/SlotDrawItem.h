#pragma once

#include <string_view>

#include "engine/anim/Affine2.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace engine {

class Slot;

// One picture of a skeleton as the renderer will draw it: the atlas region,
// placed by a world transform of the attachment's centred rectangle, tinted.
struct SlotDrawItem {
  const Slot* slot = nullptr;
  std::string_view region;  // lives as long as the skeleton data
  Affine2 world{};          // attachment space -> world
  float width = 0.0f;
  float height = 0.0f;
  Rgba color{};
  int order = 0;  // position in the skeleton's draw order, back first

  // Corners of the picture in the world: bottom left, bottom right, top right, top left.
  void Corners(Vec2 out[4]) const {
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    out[0] = world.Apply({-hw, -hh});
    out[1] = world.Apply({hw, -hh});
    out[2] = world.Apply({hw, hh});
    out[3] = world.Apply({-hw, hh});
  }
};

}  // namespace engine
