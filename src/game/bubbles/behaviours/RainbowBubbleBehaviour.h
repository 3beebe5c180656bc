#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Booster shot that matches every colour it touches.
class RainbowBubbleBehaviour final : public BaseBehaviour {
 public:
  RainbowBubbleBehaviour()
      : BaseBehaviour({.className = "RainbowBubbleBehaviour",
                       .kind = BehaviourKind::RainbowBubble,
                       .priorityLevel = 3,
                       .canBeMarkAsClearableByManager = true}) {}
};

}  // namespace game
