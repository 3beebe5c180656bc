/*
 * Passes fixed settings to BaseBehaviour and overrides nothing; the three shots are not among
 * those settings.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A colour that gives three shots when cleared.
class ColorBubbleAdd3Behaviour final : public BaseBehaviour {
 public:
  // Priority, range and flags equal those of ColorBubbleBehaviour; className and kind tell them
  // apart.
  ColorBubbleAdd3Behaviour()
      : BaseBehaviour({.className = "ColorBubbleAdd3Behaviour",
                       .kind = BehaviourKind::ColorBubbleAdd3,
                       .priorityLevel = 2,
                       .explosionRange = 1,
                       .canBeMarkAsClearableByManager = true,
                       .canChangeBehaviourByPaint = true,
                       .isNormal = true}) {}
};

}  // namespace game
