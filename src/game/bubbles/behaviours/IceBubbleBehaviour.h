#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Ice that takes the colour of a match next to it.
class IceBubbleBehaviour final : public BaseBehaviour {
 public:
  IceBubbleBehaviour()
      : BaseBehaviour({.className = "IceBubbleBehaviour",
                       .kind = BehaviourKind::IceBubble,
                       .canChangeBehaviourByPaint = true,
                       .canChangeSelfBehaviourWhenExplosionMark = true}) {}
  void ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) override;
};

}  // namespace game
