#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Spiked: destroys a shot next to it and takes a hit.
class SpineBubbleBehaviour final : public BaseBehaviour {
 public:
  SpineBubbleBehaviour()
      : BaseBehaviour({.className = "SpineBubbleBehaviour",
                       .kind = BehaviourKind::SpineBubble,
                       .priorityLevel = 6,
                       .canSwipeTargetByCollide = true,
                       .canChangeBehaviourByPaint = true}) {}
};

}  // namespace game
