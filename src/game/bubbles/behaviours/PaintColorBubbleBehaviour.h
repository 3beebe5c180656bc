/*
 * Gives the paint bubble its settings and overrides the hook that changes the grid on a collision.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Paint: recolours the bubbles around it.
class PaintColorBubbleBehaviour final : public BaseBehaviour {
 public:
  PaintColorBubbleBehaviour()
      : BaseBehaviour({.className = "PaintColorBubbleBehaviour",
                       .kind = BehaviourKind::PaintColorBubble,
                       .priorityLevel = 4,
                       .canChangeBehaviourByPaint = true,
                       .canChangeGridWhenCollide = true}) {}
  // Belongs with canChangeGridWhenCollide above, as in the bolt, hive and meteorite behaviours.
  void ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) override;
};

}  // namespace game
