#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A dog in an air bubble, popped by a shot next to it.
class AirDogBubbleBehaviour final : public BaseBehaviour {
 public:
  AirDogBubbleBehaviour()
      : BaseBehaviour({.className = "AirDogBubbleBehaviour",
                       .kind = BehaviourKind::AirDogBubble,
                       .priorityLevel = 9,
                       .explosionRange = 1,
                       .canBeSwipeByCollide = true,
                       .isSpecial = true}) {}
};

}  // namespace game
