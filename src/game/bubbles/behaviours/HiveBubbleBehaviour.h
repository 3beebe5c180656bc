#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Bee hive: a shot landing next to it sends bees.
class HiveBubbleBehaviour final : public BaseBehaviour {
 public:
  HiveBubbleBehaviour()
      : BaseBehaviour({.className = "HiveBubbleBehaviour",
                       .kind = BehaviourKind::HiveBubble,
                       .priorityLevel = 5,
                       .canChangeGridWhenCollide = true}) {}
  void ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) override;
};

}  // namespace game
