/*
 * Gives the chained dog its settings, without overriding any hook.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A chained dog: survives explosions.
class DogChainedBubbleBehaviour final : public BaseBehaviour {
 public:
  // Unlike ColorDogBehaviour, it leaves priorityLevel and the clearable and paint flags at their
  // defaults.
  DogChainedBubbleBehaviour()
      : BaseBehaviour({.className = "DogChainedBubbleBehaviour",
                       .kind = BehaviourKind::DogChainedBubble,
                       .explosionRange = 1,
                       .isSpecial = true,
                       .isNormal = true}) {}
};

}  // namespace game
