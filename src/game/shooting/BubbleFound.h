#pragma once

#include <limits>

#include "engine/core/Vec3.h"

namespace game {

class Bubble;

// One grid bubble that the aim path passes through.
struct BubbleFound {
  Bubble* bubble = nullptr;
  // Where the path's line enters the bubble's cut circle.
  engine::Vec3 positionCut{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
  float rangeToOrigin = 0.0f;  // from the segment's start to positionCut
  float timeToCut = 0.0f;      // seconds into the flight at which the shot gets there
  int indexBubble = -1;        // the cell in which the cut was found
};

}  // namespace game
