/*
 * Describes the fire ball through constructor settings alone, with no override.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Fire ball: explodes two rings wide.
class FireBubbleBehaviour final : public BaseBehaviour {
 public:
  // Shares priority 7 and canInvokeExplosion with BombBubbleBehaviour, but its range is 2, not 1.
  FireBubbleBehaviour()
      : BaseBehaviour({.className = "FireBubbleBehaviour",
                       .kind = BehaviourKind::FireBubble,
                       .priorityLevel = 7,
                       .explosionRange = 2,
                       .canInvokeExplosion = true}) {}
};

}  // namespace game
