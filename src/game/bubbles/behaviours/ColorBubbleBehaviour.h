/*
 * Gives the plain colour bubble its settings, without overriding any hook.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Colour bubble: what the cannon shoots.
class ColorBubbleBehaviour final : public BaseBehaviour {
 public:
  // The Add3, Add5, Decrease3 and Rope variants repeat these values, so weigh a change here for
  // them too.
  ColorBubbleBehaviour()
      : BaseBehaviour({.className = "ColorBubbleBehaviour",
                       .kind = BehaviourKind::ColorBubble,
                       .priorityLevel = 2,
                       .explosionRange = 1,
                       .canBeMarkAsClearableByManager = true,
                       .canChangeBehaviourByPaint = true,
                       .isNormal = true}) {}
};

}  // namespace game
