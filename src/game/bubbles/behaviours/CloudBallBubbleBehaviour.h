/*
 * Gives the cloud its settings and overrides a single hook, the one for explosion marks.
 */
#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Cloud: keeps bubbles afloat, breaks over two matches.
class CloudBallBubbleBehaviour final : public BaseBehaviour {
 public:
  CloudBallBubbleBehaviour()
      : BaseBehaviour({.className = "CloudBallBubbleBehaviour",
                       .kind = BehaviourKind::CloudBallBubble,
                       .priorityLevel = 3,
                       .canHelpOtherFloat = true,
                       .canChangeBehaviourByPaint = true,
                       .canChangeSelfBehaviourWhenExplosionMark = true}) {}
  // Belongs with canChangeSelfBehaviourWhenExplosionMark above; keep flag and override together
  // when changing either.
  void ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) override;
};

}  // namespace game
