#pragma once

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace engine {

// A corner of a mesh a MeshGraphic builds: in the layout units of its own
// rectangle (the node's origin, which is the rectangle's pivot, at 0, 0),
// with its own colour.
struct UiVertex {
  Vec2 position{};
  Rgba colour{};
};

}  // namespace engine
