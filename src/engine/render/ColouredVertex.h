#pragma once

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace engine {

// A corner of a plain coloured triangle, in world units (or whatever units
// the view of the pass maps to pixels). Colours blend across the triangle.
struct ColouredVertex {
  Vec2 position{};
  Rgba colour{};
};

}  // namespace engine
