#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A dog in a big air bubble over three cells.
class AirDog3BubbleBehaviour final : public BaseBehaviour {
 public:
  AirDog3BubbleBehaviour()
      : BaseBehaviour({.className = "AirDog3BubbleBehaviour",
                       .kind = BehaviourKind::AirDog3Bubble,
                       .priorityLevel = 9,
                       .explosionRange = 1,
                       .canBeSwipeByCollide = true,
                       .isSpecial = true}) {}
};

}  // namespace game
