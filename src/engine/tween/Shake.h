#pragma once

#include <span>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;
class Random;
class TweenManager;

// A position shake: the node jolts about where it is, in the x-y plane, and
// comes back. The jolts are added to whatever else moves the node, so a
// shake on a node that is also tweened elsewhere leaves that move intact.
//
//   strength    the farthest a jolt goes, in world units
//   vibrato     jolts a second (one direction change each)
//   randomness  the most, in degrees, a jolt's direction strays from
//               straight back along the last one: 0 shakes on one line,
//               180 in any direction
//   fadeOut     jolts shrink evenly to nothing by the end
//
// The directions come from the random source given, so a seed repeats the
// shake exactly.
class Shake {
 public:
  struct Settings {
    float duration = 1.0f;
    float strength = 1.0f;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
  };

  // Starts the shake as a tween targeting the node (killed with it); the
  // handle takes OnComplete and the rest as any tween does.
  static Tween Position(TweenManager& tweens, Node& node, const Settings& settings, Random& random);

  // The jolts, in order: where the node is pushed at each, from its place.
  static std::vector<Vec2> Jolts(const Settings& settings, Random& random);
  // The push at progress u in [0, 1]: from nothing through each jolt in
  // turn, evenly spaced, and back to nothing at 1.
  static Vec2 OffsetAt(std::span<const Vec2> jolts, float u);
};

}  // namespace engine
