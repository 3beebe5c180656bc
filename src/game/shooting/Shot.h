#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/shooting/BubbleFound.h"

namespace game {

class Bubble;

// One shot, as the aim decided it: handed from the cannon to the flight, to
// the landing and to the resolution of what it touched.
struct Shot {
  Bubble* bubble = nullptr;
  // The aim's direction, which the landing's nudge pushes along.
  engine::Vec3 direction{};
  // The cell it seats in; -1 when the path leaves the field.
  int indexOnGrid = -1;
  // The path it flies, and for how long.
  std::vector<engine::Vec3> path;
  float duration = 0.0f;
  // The grid bubbles its path crosses, earliest first.
  std::vector<std::shared_ptr<BubbleFound>> found;
};

}  // namespace game
