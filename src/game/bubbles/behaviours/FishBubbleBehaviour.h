#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Fish: floats on its own and holds up what hangs on it.
class FishBubbleBehaviour final : public BaseBehaviour {
 public:
  FishBubbleBehaviour()
      : BaseBehaviour({.className = "FishBubbleBehaviour",
                       .kind = BehaviourKind::FishBubble,
                       .priorityLevel = 8,
                       .canBeSwipeByCollide = true,
                       .canHelpOtherFloat = true,
                       .canChangeBehaviourByPaint = true}) {}
};

}  // namespace game
