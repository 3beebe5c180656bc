#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Big ice over three cells, breaks over two landings.
class Ice3BubbleBehaviour final : public BaseBehaviour {
 public:
  Ice3BubbleBehaviour()
      : BaseBehaviour({.className = "Ice3BubbleBehaviour",
                       .kind = BehaviourKind::Ice3Bubble,
                       .priorityLevel = 3,
                       .canChangeSelfBehaviourWhenCollide = true}) {}
  void ChangeSelfBehaviourWhenCollide(Bubble& self, Bubble& target) override;
};

}  // namespace game
