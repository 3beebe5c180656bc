#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Time bubble: costs shots when it runs out in view.
class TimeBubbleBehaviour final : public BaseBehaviour {
 public:
  TimeBubbleBehaviour() : BaseBehaviour({.className = "TimeBubbleBehaviour", .kind = BehaviourKind::TimeBubble}) {}
};

}  // namespace game
