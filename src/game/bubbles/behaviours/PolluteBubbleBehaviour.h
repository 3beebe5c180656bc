#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Pollution: spoils a shot that lands next to it.
class PolluteBubbleBehaviour final : public BaseBehaviour {
 public:
  PolluteBubbleBehaviour()
      : BaseBehaviour({.className = "PolluteBubbleBehaviour",
                       .kind = BehaviourKind::PolluteBubble,
                       .priorityLevel = 1,
                       .canChangeBehaviourByPaint = true,
                       .canChangeTargetBehaviourWhenCollide = true}) {}
  void ChangeTargetBehaviourWhenCollide(Bubble& self, Bubble& target) override;
};

}  // namespace game
