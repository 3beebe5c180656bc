#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A tied colour: a match frees it into the plain colour.
class ColorBubbleRopeBehaviour final : public BaseBehaviour {
 public:
  ColorBubbleRopeBehaviour()
      : BaseBehaviour({.className = "ColorBubbleRopeBehaviour",
                       .kind = BehaviourKind::ColorBubbleRope,
                       .priorityLevel = 2,
                       .explosionRange = 1,
                       .canBeMarkAsClearableByManager = true,
                       .canChangeBehaviourByPaint = true,
                       .isNormal = true}) {}
};

}  // namespace game
