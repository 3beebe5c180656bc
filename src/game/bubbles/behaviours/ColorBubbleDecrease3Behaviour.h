/*
 * Passes fixed settings to BaseBehaviour and overrides nothing; the cost of three shots is not
 * among those settings.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A colour that costs three shots when cleared.
class ColorBubbleDecrease3Behaviour final : public BaseBehaviour {
 public:
  // Holds the same priority, range and flags as the variants that add shots; kind marks the
  // difference.
  ColorBubbleDecrease3Behaviour()
      : BaseBehaviour({.className = "ColorBubbleDecrease3Behaviour",
                       .kind = BehaviourKind::ColorBubbleDecrease3,
                       .priorityLevel = 2,
                       .explosionRange = 1,
                       .canBeMarkAsClearableByManager = true,
                       .canChangeBehaviourByPaint = true,
                       .isNormal = true}) {}
};

}  // namespace game
