#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A dog in a big air bubble over seven cells.
class AirDog7BubbleBehaviour final : public BaseBehaviour {
 public:
  AirDog7BubbleBehaviour()
      : BaseBehaviour({.className = "AirDog7BubbleBehaviour",
                       .kind = BehaviourKind::AirDog7Bubble,
                       .priorityLevel = 9,
                       .explosionRange = 1,
                       .canBeSwipeByCollide = true,
                       .isSpecial = true}) {}
};

}  // namespace game
