/*
 * Passes fixed settings to BaseBehaviour and overrides nothing; the five shots are not among those
 * settings.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A colour that gives five shots when cleared.
class ColorBubbleAdd5Behaviour final : public BaseBehaviour {
 public:
  // Differs from ColorBubbleAdd3Behaviour in className and kind alone, so keep the other values in
  // step.
  ColorBubbleAdd5Behaviour()
      : BaseBehaviour({.className = "ColorBubbleAdd5Behaviour",
                       .kind = BehaviourKind::ColorBubbleAdd5,
                       .priorityLevel = 2,
                       .explosionRange = 1,
                       .canBeMarkAsClearableByManager = true,
                       .canChangeBehaviourByPaint = true,
                       .isNormal = true}) {}
};

}  // namespace game
