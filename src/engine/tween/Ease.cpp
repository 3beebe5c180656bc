/*
 * Maps a tween's progress to eased progress through one switch over the curve. The power, bounce
 * and elastic curves go through small helpers, and the other formulas sit in the switch itself.
 * The ends are settled before the switch, so the formulas see only t strictly between 0 and 1. One
 * parameter serves both as Back's overshoot and as Elastic's amplitude, and a standard value
 * replaces it where it is out of range.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
  // 2^(n-1) t^n on the first half; its mirror on the second.
  return t < 0.5f ? std::ldexp(Pow(t, n), n - 1) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four arcs of one parabola, each meeting the next at 1. n1 is d1 squared, so the first arc ends
// at 7.5625 * (1 / 2.75)^2 = 1; the second is lowest at t = 1.5 / 2.75, where it gives 0.75, and
// is back at 1 when t = 2 / 2.75.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// Penner's elastic with amplitude a and period p; s is the phase that makes
// the curve start at 0.
float ElasticPhase(float a, float p) { return a <= 1.0f ? p / 4.0f : p / kTwoPi * std::asin(1.0f / a); }

float InElastic(float t, float a, float p) {
  const float s = ElasticPhase(a, p);
  const float u = t - 1.0f;
  // At t = 1, u is 0 and the sine is -1/a, so the negated product lands on 1 for an amplitude of 1
  // or more.
  return -(a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  const float s = ElasticPhase(a, p);
  return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
  const float s = ElasticPhase(a, p);
  const float u = 2.0f * t - 1.0f;
  if (u < 0.0f) return -0.5f * (a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / p));
  // Both halves give 0.5 at u = 0, so the curve has no jump in the middle.
  return 0.5f * a * std::exp2(-10.0f * u) * std::sin((u - s) * kTwoPi / p) + 1.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) { return EaseValue(ease, t, 0.0f, 0.0f); }

// The lower test is negated so that a NaN also gives 0. Without these tests InExpo would start at
// 2^-10, about 0.001, instead of 0.
float EaseValue(Ease ease, float t, float param, float period) {
  // Exact ends for every curve, whatever float rounding does in between.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float overshoot = param > 0.0f ? param : kEaseBackOvershoot;
  const float amplitude = param > 1.0f ? param : kEaseElasticAmplitude;

  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is enlarged to make up for it: 1.70158
      // becomes about 2.595, whose dip of about 0.2 is halved to the 0.1 that InBack has.
      const float c = overshoot * 1.525f;
      if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: return InElastic(t, amplitude, period > 0.0f ? period : kEaseElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, amplitude, period > 0.0f ? period : kEaseElasticPeriod);
    case Ease::InOutElastic: return InOutElastic(t, amplitude, period > 0.0f ? period : kEaseElasticPeriod * 1.5f);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's value, so the names must stay in the enum's order. A value at or past
  // kEaseCount never reaches the table.
  static const char* const kNames[kEaseCount] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
      "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace engine
