#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Plaster that counts down once in view and spreads.
class PlasterBubbleBehaviour final : public BaseBehaviour {
 public:
  PlasterBubbleBehaviour()
      : BaseBehaviour({.className = "PlasterBubbleBehaviour",
                       .kind = BehaviourKind::PlasterBubble,
                       .canChangeBehaviourByPaint = true}) {}
};

}  // namespace game
