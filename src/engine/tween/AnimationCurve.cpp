/*
 * Prepares a slope for each key once, then blends the two keys around a requested time. Slopes
 * given in the input keys are overwritten.
 */
#include "engine/tween/AnimationCurve.h"

namespace engine {

AnimationCurve AnimationCurve::Smooth(const std::vector<Key>& keys) {
  AnimationCurve curve;
  curve.keys_ = keys;
  auto& k = curve.keys_;
  for (std::size_t i = 0; i < k.size(); ++i) {
    if (i == 0 || i + 1 == k.size()) {
      k[i].tangent = 0.0f;
      continue;
    }
    const float span = k[i + 1].time - k[i - 1].time;
    // Keys (0,0), (1,2), (4,3) give the middle one (3-0)/(4-0) = 0.75. Neighbours at the same time
    // give 0, not a division by zero.
    k[i].tangent = span > 0.0f ? (k[i + 1].value - k[i - 1].value) / span : 0.0f;
  }
  return curve;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // A number that gets past the end checks lies strictly between the first and last key times, so
  // the scan stops at the last key at the latest.
  std::size_t i = 1;
  while (keys_[i].time < time) ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // Cubic Hermite between the two keys.
  const float t = (time - a.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  // Slopes are per unit of time while t runs 0 to 1, hence the factor dt.
  return h00 * a.value + h10 * dt * a.tangent + h01 * b.value + h11 * dt * b.tangent;
}

}  // namespace engine
