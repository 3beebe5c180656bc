#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// A shot landing next to it calls down a meteorite.
class MeteoriteBubbleBehaviour final : public BaseBehaviour {
 public:
  MeteoriteBubbleBehaviour()
      : BaseBehaviour({.className = "MeteoriteBubbleBehaviour",
                       .kind = BehaviourKind::MeteoriteBubble,
                       .priorityLevel = 4,
                       .canChangeGridWhenCollide = true}) {}
  void ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) override;
};

}  // namespace game
