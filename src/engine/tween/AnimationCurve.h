#pragma once

#include <vector>

namespace engine {

// A curve through keys (time, value), cubic between keys. With smooth
// tangents each inner key takes the slope between its neighbours and the
// end keys lie flat, so the curve settles into its first and last values.
// Outside its keys it holds the nearest end value.
class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float tangent = 0.0f;
  };

  AnimationCurve() = default;
  // Keys in ascending time; tangents computed smooth.
  static AnimationCurve Smooth(const std::vector<Key>& keys);

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
