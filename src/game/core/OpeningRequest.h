#pragma once

#include <functional>

#include "engine/core/Vec3.h"

namespace game {

// The grid asks for the opening camera sweep on the bus
// (EventID::Start_Opening, boxed as a pointer): from over the grid's root
// down to the cannon, then `done`. The camera says it took it in `taken`.
struct OpeningRequest {
  engine::Vec3 gridPosition{};
  std::function<void()> done;
  bool taken = false;
};

}  // namespace game
