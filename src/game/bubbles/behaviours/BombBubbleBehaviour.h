/*
 * Describes the bomb through constructor settings alone, with no override.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Bomb: explodes one ring wide.
class BombBubbleBehaviour final : public BaseBehaviour {
 public:
  // Apart from className and kind, only explosionRange differs from FireBubbleBehaviour: 1 here, 2
  // there.
  BombBubbleBehaviour()
      : BaseBehaviour({.className = "BombBubbleBehaviour",
                       .kind = BehaviourKind::BombBubble,
                       .priorityLevel = 7,
                       .explosionRange = 1,
                       .canInvokeExplosion = true}) {}
};

}  // namespace game
