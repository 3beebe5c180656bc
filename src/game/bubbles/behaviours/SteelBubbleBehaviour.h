#pragma once

#include "game/bubbles/BaseBehaviour.h"

namespace game {

// Steel: never part of a match.
class SteelBubbleBehaviour final : public BaseBehaviour {
 public:
  SteelBubbleBehaviour()
      : BaseBehaviour({.className = "SteelBubbleBehaviour",
                       .kind = BehaviourKind::SteelBubble,
                       .canChangeBehaviourByPaint = true}) {}
};

}  // namespace game
