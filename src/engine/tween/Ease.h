#pragma once

#include <cstdint>

namespace engine {

// The easing curves of a tween: the standard (Penner, easings.net) formulas.
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween
// always lands on its end value.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Back's overshoot; Elastic's amplitude and period (0.45 for InOutElastic).
inline constexpr float kEaseBackOvershoot = 1.70158f;
inline constexpr float kEaseElasticAmplitude = 1.0f;
inline constexpr float kEaseElasticPeriod = 0.3f;

// The curve at t in [0, 1].
float EaseValue(Ease ease, float t);
// The same with Back's overshoot or Elastic's amplitude (below 1 counts as 1)
// and period; a parameter <= 0 takes the standard value. Other curves ignore them.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period);

// "OutBounce" and so on, for logs and test names.
const char* EaseName(Ease ease);

}  // namespace engine
