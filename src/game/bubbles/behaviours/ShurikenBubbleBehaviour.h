#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Booster shot that sets off the shuriken where it lands.
class ShurikenBubbleBehaviour final : public BaseBehaviour {
 public:
  ShurikenBubbleBehaviour()
      : BaseBehaviour(
            {.className = "ShurikenBubbleBehaviour", .kind = BehaviourKind::ShurikenBubble, .priorityLevel = 3}) {}
};

}  // namespace game
