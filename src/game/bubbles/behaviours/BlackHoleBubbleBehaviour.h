#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Black hole: swallows a shot next to it.
class BlackHoleBubbleBehaviour final : public BaseBehaviour {
 public:
  BlackHoleBubbleBehaviour()
      : BaseBehaviour({.className = "BlackHoleBubbleBehaviour",
                       .kind = BehaviourKind::BlackHoleBubble,
                       .priorityLevel = 1,
                       .canSwipeTargetByCollide = true,
                       .canChangeBehaviourByPaint = true}) {}
};

}  // namespace game
