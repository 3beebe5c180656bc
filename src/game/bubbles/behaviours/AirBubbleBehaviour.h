#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Air: popped by a shot next to it or through it.
class AirBubbleBehaviour final : public BaseBehaviour {
 public:
  AirBubbleBehaviour()
      : BaseBehaviour({.className = "AirBubbleBehaviour",
                       .kind = BehaviourKind::AirBubble,
                       .priorityLevel = 5,
                       .canBeSwipeByCollide = true}) {}
};

}  // namespace game
