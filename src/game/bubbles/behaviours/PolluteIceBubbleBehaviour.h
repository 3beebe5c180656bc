#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Polluted ice: a match next to it makes it cost shots.
class PolluteIceBubbleBehaviour final : public BaseBehaviour {
 public:
  PolluteIceBubbleBehaviour()
      : BaseBehaviour({.className = "PolluteIceBubbleBehaviour",
                       .kind = BehaviourKind::PolluteIceBubble,
                       .canChangeBehaviourByPaint = true,
                       .canChangeSelfBehaviourWhenExplosionMark = true}) {}
  void ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) override;
};

}  // namespace game
