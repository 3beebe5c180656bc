#pragma once

#include "engine/scene/Node.h"
#include "game/fx/SmallDog.h"

namespace game {

// Orders the win popup's dogs by height, the higher first, so the lower
// ones draw in front.
class SmallDogComparer {
 public:
  bool operator()(const SmallDog* a, const SmallDog* b) const {
    return a->GetNode().Position().y > b->GetNode().Position().y;
  }
};

}  // namespace game
