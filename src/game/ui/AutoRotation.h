#pragma once

#include "engine/scene/Component.h"

namespace game {

// Turns its node about z at a steady pace: light rays, a chest's glow.
class AutoRotation : public engine::Component {
 public:
  // 1 anticlockwise, -1 clockwise.
  int direction = 1;
  // Degrees a second.
  float rotationSpeed = 5.0f;

 protected:
  void OnUpdate() override;
};

}  // namespace game
