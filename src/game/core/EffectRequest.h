#pragma once

#include "engine/core/Vec3.h"
#include "game/core/EffectKind.h"

namespace engine {
class Node;
}

namespace game {

class Bubble;

// An effect the model asks for on the bus (EventID::Play_Effect, boxed as a
// pointer so the effect pool can answer). Which fields count depends on the
// kind (EffectKind).
struct EffectRequest {
  EffectKind kind = EffectKind::Sweep;
  engine::Vec3 position{};
  engine::Node* node = nullptr;
  Bubble* bubble = nullptr;
  int index = 0;
  // Sweep: the colour id (0 to 6) of what went, -1 for none.
  int colour = -1;
  // TrailBubbleShot: the trail that now follows the shot, null when none.
  engine::Node* trail = nullptr;
};

}  // namespace game
