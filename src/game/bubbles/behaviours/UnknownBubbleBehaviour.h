#pragma once

#include <vector>

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Mystery: becomes a colour on the grid when touched.
class UnknownBubbleBehaviour final : public BaseBehaviour {
 public:
  UnknownBubbleBehaviour()
      : BaseBehaviour({.className = "UnknownBubbleBehaviour",
                       .kind = BehaviourKind::UnknownBubble,
                       .priorityLevel = 3,
                       .canChangeBehaviourByPaint = true,
                       .canChangeSelfBehaviourWhenCollide = true,
                       .canChangeSelfBehaviourWhenExplosionMark = true}) {}
  void ChangeSelfBehaviourWhenCollide(Bubble& self, Bubble& target) override;
  void ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) override;

 private:
  void Reveal(Bubble& self, int fallbackId);

  // Refilled on every use; kept to spare an allocation per reveal.
  std::vector<int> bubbleSpawnableIds;
};

}  // namespace game
