#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// An upright rectangle: the corner with the smallest coordinates and the
// size. In layout units (y up) that corner is the lower left; in screen
// pixels (y down) the top left. A rectangle of no or negative size contains
// nothing.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so neighbouring buttons never leave a gap between them.
  constexpr bool Contains(Vec2 p) const {
    return width > 0.0f && height > 0.0f && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
