/*
 * Gives the coloured dog bubble its settings, without overriding any hook.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A dog to rescue in a coloured bubble.
class ColorDogBehaviour final : public BaseBehaviour {
 public:
  // These are the values of ColorBubbleBehaviour with isSpecial added, so it counts as both
  // special and normal.
  ColorDogBehaviour()
      : BaseBehaviour({.className = "ColorDogBehaviour",
                       .kind = BehaviourKind::ColorDog,
                       .priorityLevel = 2,
                       .explosionRange = 1,
                       .canBeMarkAsClearableByManager = true,
                       .canChangeBehaviourByPaint = true,
                       .isSpecial = true,
                       .isNormal = true}) {}
};

}  // namespace game
