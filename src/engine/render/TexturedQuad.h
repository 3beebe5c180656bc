#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// A parallelogram of pixels showing a rectangle of texels: what the drawing
// backends rasterise. Texel coordinates are those of the image's level 0.
struct TexturedQuad {
  Vec2 origin{};  // pixel position of the texel rectangle's top-left corner
  Vec2 axisX{};   // from there to its top-right corner, in pixels
  Vec2 axisY{};   // from there to its bottom-left corner, in pixels
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
  // Sampling never reaches outside these texels, so neighbours on an atlas
  // page do not bleed in.
  float clipX0 = 0.0f;
  float clipY0 = 0.0f;
  float clipX1 = 0.0f;
  float clipY1 = 0.0f;
};

}  // namespace engine
