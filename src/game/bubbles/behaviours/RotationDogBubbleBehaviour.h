/*
 * Fixes the dog's traits through the base constructor and overrides nothing, so its share in play
 * rests on the code that reads those flags.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// The dog the grid turns around.
class RotationDogBubbleBehaviour final : public BaseBehaviour {
 public:
  RotationDogBubbleBehaviour()
      : BaseBehaviour({.className = "RotationDogBubbleBehaviour",
                       .kind = BehaviourKind::RotationDogBubble,
                       .priorityLevel = -1,
                       .canHelpOtherFloat = true,
                       .isSpecial = true}) {}
};

}  // namespace game
