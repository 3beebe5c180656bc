#pragma once

#include <string>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace game {

// One dot of the aim line. The dots creep forward along the line and jump
// back every half second, all in step.
class AimObject : public engine::Component {
 public:
  static constexpr float maxT = 0.5f;

  // Seconds into the current march cycle, shared by every dot.
  static float t;
  // Advances the march by the frame's time.
  static void UpdateTime(float deltaTime);

  // Moves the dot from where it was laid by the march, folded back off the walls.
  void UpdateObj(engine::Vec3 direction, float minLeft, float maxRight, float maxTop);

  engine::Vec3 position{};
  // The atlas region the dot shows: the loaded bullet's colour.
  std::string sprite;
};

}  // namespace game
