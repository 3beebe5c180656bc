#pragma once

#include "engine/anim/Affine2.h"

namespace engine {

// What the drawer hands a graphic: where its node's local units land on the
// canvas, the alpha of the groups above it, and the sorting order to use.
struct UiDrawContext {
  Affine2 toCanvas{};
  float alpha = 1.0f;
  int order = 0;
};

}  // namespace engine
