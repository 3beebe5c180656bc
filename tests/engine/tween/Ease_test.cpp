/*
 * Compares EaseValue with the easing formulas worked out separately in double precision. Table
 * lists sample points with their expected results, some as plain numbers and some computed through
 * Bounce and the c constants, and one test runs over all its rows. Further tests pin what sampling
 * inside the range would miss: exact end values, input outside [0, 1], the optional shape
 * parameters and the curve names.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::EaseValue;

constexpr double kPi = 3.14159265358979323846;

// The standard formulas (easings.net), written out again in double precision.
double Bounce(double t) {
  const double n1 = 7.5625;
  const double d1 = 2.75;
  // The limits must be tested in rising order, as each branch relies on the earlier ones having
  // failed. For t = 0.5, 1 / 2.75 is about 0.364 and 2 / 2.75 about 0.727, so the second arc
  // applies: 7.5625 * (0.5 - 0.5455)^2 + 0.75 = 0.765625, the number in the OutBounce row.
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) return n1 * (t - 1.5 / d1) * (t - 1.5 / d1) + 0.75;
  if (t < 2.5 / d1) return n1 * (t - 2.25 / d1) * (t - 2.25 / d1) + 0.9375;
  return n1 * (t - 2.625 / d1) * (t - 2.625 / d1) + 0.984375;
}

const double c1 = 1.70158;
const double c2 = c1 * 1.525;
// c3 - c1 is 1, which makes c3 t^3 - c1 t^2 end at 1 whatever the overshoot c1 is.
const double c3 = c1 + 1;
// sin((10t - 0.75) * c4) repeats whenever 10t grows by 3, a period of 0.3 in t.
const double c4 = 2 * kPi / 3;
// Here the factor on t is 20 and the wave repeats every 4.5, a period of 0.225.
const double c5 = 2 * kPi / 4.5;

struct Row {
  Ease ease;
  double t;
  double expected;
};

// InOut curves change formula at t = 0.5, so many have a row on either side. InOutQuad gives 2 *
// 0.0625 = 0.125 at 0.25 and 1 - 0.25 / 2 = 0.875 at 0.75.
std::vector<Row> Table() {
  return {
      {Ease::Linear, 0.3, 0.3},
      {Ease::InSine, 0.5, 1 - std::cos(0.5 * kPi / 2)},
      {Ease::OutSine, 0.3, std::sin(0.3 * kPi / 2)},
      {Ease::InOutSine, 0.25, -(std::cos(kPi * 0.25) - 1) / 2},
      {Ease::InQuad, 0.3, 0.09},
      {Ease::OutQuad, 0.3, 1 - 0.7 * 0.7},
      {Ease::InOutQuad, 0.25, 2 * 0.25 * 0.25},
      {Ease::InOutQuad, 0.75, 1 - std::pow(-2 * 0.75 + 2, 2) / 2},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.25, 4 * std::pow(0.25, 3)},
      {Ease::InOutCubic, 0.8, 1 - std::pow(-2 * 0.8 + 2, 3) / 2},
      {Ease::InQuart, 0.5, 0.0625},
      {Ease::OutQuart, 0.5, 0.9375},
      {Ease::InOutQuart, 0.25, 8 * std::pow(0.25, 4)},
      {Ease::InOutQuart, 0.6, 1 - std::pow(-2 * 0.6 + 2, 4) / 2},
      {Ease::InQuint, 0.5, 0.03125},
      {Ease::OutQuint, 0.5, 0.96875},
      {Ease::InOutQuint, 0.25, 16 * std::pow(0.25, 5)},
      {Ease::InOutQuint, 0.75, 1 - std::pow(-2 * 0.75 + 2, 5) / 2},
      {Ease::InExpo, 0.5, std::pow(2, 10 * 0.5 - 10)},
      {Ease::OutExpo, 0.5, 1 - std::pow(2, -5)},
      {Ease::OutExpo, 0.9, 1 - std::pow(2, -9)},
      {Ease::InOutExpo, 0.25, std::pow(2, 20 * 0.25 - 10) / 2},
      {Ease::InOutExpo, 0.75, (2 - std::pow(2, -20 * 0.75 + 10)) / 2},
      {Ease::InCirc, 0.5, 1 - std::sqrt(1 - 0.25)},
      {Ease::OutCirc, 0.5, std::sqrt(1 - 0.25)},
      {Ease::InOutCirc, 0.25, (1 - std::sqrt(1 - 0.25)) / 2},
      {Ease::InOutCirc, 0.75, (std::sqrt(1 - 0.25) + 1) / 2},
      {Ease::InBack, 0.5, c3 * 0.125 - c1 * 0.25},
      {Ease::OutBack, 0.5, 1 + c3 * std::pow(-0.5, 3) + c1 * std::pow(-0.5, 2)},
      {Ease::InOutBack, 0.25, (std::pow(0.5, 2) * ((c2 + 1) * 0.5 - c2)) / 2},
      {Ease::InOutBack, 0.75, (std::pow(-0.5, 2) * ((c2 + 1) * -0.5 + c2) + 2) / 2},
      {Ease::InElastic, 0.5, -std::pow(2, 10 * 0.5 - 10) * std::sin((10 * 0.5 - 10.75) * c4)},
      {Ease::InElastic, 0.9, -std::pow(2, 10 * 0.9 - 10) * std::sin((10 * 0.9 - 10.75) * c4)},
      {Ease::OutElastic, 0.5, std::pow(2, -10 * 0.5) * std::sin((10 * 0.5 - 0.75) * c4) + 1},
      {Ease::OutElastic, 0.1, std::pow(2, -10 * 0.1) * std::sin((10 * 0.1 - 0.75) * c4) + 1},
      {Ease::InOutElastic, 0.25, -(std::pow(2, 20 * 0.25 - 10) * std::sin((20 * 0.25 - 11.125) * c5)) / 2},
      {Ease::InOutElastic, 0.6, std::pow(2, -20 * 0.6 + 10) * std::sin((20 * 0.6 - 11.125) * c5) / 2 + 1},
      {Ease::OutBounce, 0.2, 0.3025},
      {Ease::OutBounce, 0.5, 0.765625},
      {Ease::OutBounce, 0.8, 0.94},
      {Ease::OutBounce, 0.95, Bounce(0.95)},
      {Ease::InBounce, 0.5, 1 - Bounce(0.5)},
      {Ease::InBounce, 0.1, 1 - Bounce(0.9)},
      {Ease::InOutBounce, 0.25, (1 - Bounce(1 - 2 * 0.25)) / 2},
      {Ease::InOutBounce, 0.7, (1 + Bounce(2 * 0.7 - 1)) / 2},
  };
}

TEST(Ease, MatchesTheStandardFormulas) {
  for (const Row& row : Table()) {
    // t is narrowed to float while the expected value stays double, so the tolerance has to absorb
    // float rounding.
    EXPECT_NEAR(EaseValue(row.ease, static_cast<float>(row.t)), row.expected, 2e-6)
        << EaseName(row.ease) << " at " << row.t;
  }
}

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  // Curves are reached by number, so one is covered here only if its value lies below kEaseCount.
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << EaseName(ease);
    // Outside [0, 1] the ends hold.
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << EaseName(ease);
  }
}

// At t = 1 the plain formula gives 1 - 2^-10, about 0.99902, so the exact end needs its own
// handling. That handling must not spread to 0.999.
TEST(Ease, OutExpoReachesOneExactlyAndJustBelowIsBelowOne) {
  EXPECT_EQ(EaseValue(Ease::OutExpo, 1.0f), 1.0f);
  EXPECT_LT(EaseValue(Ease::OutExpo, 0.999f), 1.0f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutExpo, 0.5f), 0.96875f);
}

TEST(Ease, ShapeParametersChangeBackAndElastic) {
  struct ParamRow {
    Ease ease;
    float t, param, period;
    double expected;
  };
  // The parameters move the results far beyond the tolerance: OutBack at 0.5 is 1 - 0.5 + 0.75 =
  // 1.25 with overshoot 3, but about 1.0877 on the standard curve. For amplitude 2 and period 0.3,
  // asin(0.5) is pi / 6, so the shift s is 0.3 / 12 = 0.025.
  const ParamRow rows[] = {
      // OutBack with overshoot s: 1 + (s + 1)(t - 1)^3 + s (t - 1)^2.
      {Ease::OutBack, 0.5f, 3.0f, 0.0f, 1 + 4 * -0.125 + 3 * 0.25},
      {Ease::InBack, 0.5f, 3.0f, 0.0f, 4 * 0.125 - 3 * 0.25},
      // OutElastic, amplitude 1, period p: 2^(-10t) sin((t - p/4) 2 pi / p) + 1.
      {Ease::OutElastic, 0.3f, 1.0f, 0.5f, std::pow(2, -3) * std::sin((0.3 - 0.125) * 2 * kPi / 0.5) + 1},
      // Amplitude a > 1: a 2^(-10t) sin((t - s) 2 pi / p) + 1, s = p / (2 pi) asin(1 / a).
      {Ease::OutElastic, 0.3f, 2.0f, 0.3f,
       2 * std::pow(2, -3) * std::sin((0.3 - 0.3 / (2 * kPi) * std::asin(0.5)) * 2 * kPi / 0.3) + 1},
      // A parameter of 0 means the standard curve.
      {Ease::OutBack, 0.5f, 0.0f, 0.0f, 1 + c3 * -0.125 + c1 * 0.25},
  };
  for (const ParamRow& r : rows) {
    EXPECT_NEAR(EaseValue(r.ease, r.t, r.param, r.period), r.expected, 2e-6) << EaseName(r.ease) << " " << r.param;
  }
}

TEST(Ease, NamesEveryCurve) {
  // Wrapping the result in std::string makes EXPECT_EQ compare the characters, where two C strings
  // would be compared by address.
  EXPECT_EQ(std::string(EaseName(Ease::Linear)), "Linear");
  EXPECT_EQ(std::string(EaseName(Ease::OutBounce)), "OutBounce");
  EXPECT_EQ(std::string(EaseName(Ease::InOutBounce)), "InOutBounce");
  // A value that names no curve must still give printable text, as the failure messages above
  // stream EaseName directly.
  EXPECT_EQ(std::string(EaseName(static_cast<Ease>(200))), "Unknown");
}

}  // namespace
