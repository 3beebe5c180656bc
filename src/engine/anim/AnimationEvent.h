#pragma once

#include <string>

namespace engine {

// A named moment of an animation, with an optional payload the animator gives
// it (a sound to play, a hop number, ...). Values not given are 0 or empty.
struct AnimationEvent {
  std::string name;
  float time = 0.0f;  // seconds from the animation's start
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

}  // namespace engine
