#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Canvas;
class Graphic;

// Finds what the pointer touches on a canvas: the top-most raycast target
// under a screen point, in drawing order (a later sibling over an earlier
// one, a child over its parent). Inactive nodes, disabled graphics, groups
// that do not block raycasts and nodes scaled to nothing are passed over.
class UiRaycaster {
 public:
  // Null when nothing is hit, or the canvas is not active and enabled.
  static Graphic* TopMost(const Canvas& canvas, Vec2 screen);
};

}  // namespace engine
