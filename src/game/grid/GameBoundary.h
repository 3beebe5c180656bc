#pragma once

#include <cmath>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace game {

// The play area: a rectangle given by its top-left and bottom-right corners.
struct GameBoundary {
  engine::Vec2 topLeft{};
  engine::Vec2 botRight{};

  GameBoundary() = default;
  GameBoundary(engine::Vec3 tl, engine::Vec3 br) : topLeft(tl.XY()), botRight(br.XY()) {}

  float Left() const { return topLeft.x; }
  float Right() const { return botRight.x; }
  float Top() const { return topLeft.y; }
  float Bottom() const { return botRight.y; }

  engine::Vec2 center() const { return (topLeft + botRight) * 0.5f; }
  engine::Vec2 botMiddle() const { return {(Left() + Right()) * 0.5f, Bottom()}; }
  engine::Vec2 topMiddle() const { return {(Left() + Right()) * 0.5f, Top()}; }
  engine::Vec2 botLeft() const { return {Left(), Bottom()}; }
  engine::Vec2 topRight() const { return {Right(), Top()}; }
  float width() const { return std::fabs(Right() - Left()); }
  float height() const { return std::fabs(Top() - Bottom()); }

  bool IsPointInsideBoundary(engine::Vec3 p) const {
    return Left() <= p.x && p.x <= Right() && Bottom() <= p.y && p.y <= Top();
  }
  bool CanThisPointReflect(engine::Vec3 p) const { return p.x < Left() || p.x > Right(); }
  bool IsPointOutOfRange(engine::Vec3 p) const { return p.y > Top(); }

  // Mirrors a point that went past a side wall back inside, and turns the
  // direction's x around.
  engine::Vec3 GetReflectionPoint(engine::Vec3 p, engine::Vec3& direction) const {
    if (p.x < Left()) {
      p.x = Left() + (Left() - p.x);
    } else if (p.x > Right()) {
      p.x = Right() - (p.x - Right());
    }
    direction.x = -direction.x;
    return p;
  }
};

}  // namespace game
