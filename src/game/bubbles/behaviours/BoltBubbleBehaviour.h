#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Lightning: a shot landing next to it strikes a line.
class BoltBubbleBehaviour final : public BaseBehaviour {
 public:
  BoltBubbleBehaviour()
      : BaseBehaviour({.className = "BoltBubbleBehaviour",
                       .kind = BehaviourKind::BoltBubble,
                       .priorityLevel = 7,
                       .canChangeGridWhenCollide = true}) {}
  void ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) override;
};

}  // namespace game
