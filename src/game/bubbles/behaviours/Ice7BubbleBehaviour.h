#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Big ice over seven cells, breaks over two landings.
class Ice7BubbleBehaviour final : public BaseBehaviour {
 public:
  Ice7BubbleBehaviour()
      : BaseBehaviour({.className = "Ice7BubbleBehaviour",
                       .kind = BehaviourKind::Ice7Bubble,
                       .priorityLevel = 3,
                       .canChangeSelfBehaviourWhenCollide = true}) {}
  void ChangeSelfBehaviourWhenCollide(Bubble& self, Bubble& target) override;
};

}  // namespace game
