/*
 * Checks the random source by drawing many values from fixed seeds, so that each run sees the same
 * numbers. The parameterised tests cover the int ranges, which leave out the upper bound, and the
 * float ranges, which may reach both ends and may be given reversed. The later tests compare whole
 * sequences gathered by Draws: equal seeds must repeat them, and a Runtime must seed its two
 * sources from its config without one moving the other.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

using engine::Random;

// For the widest span checked for full coverage, 100 values, this would be about 1000 draws per
// value, so a missing one is no accident.
constexpr int kDraws = 100000;

struct IntCase {
  const char* name;
  int a;
  int b;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }

class IntRange : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntRange, StaysInHalfOpenRangeAndCoversSmallOnes) {
  const IntCase& c = GetParam();
  Random random(20240611);
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) {
    const int v = random.Range(c.a, c.b);
    ASSERT_GE(v, c.a);
    ASSERT_LT(v, c.b);
    seen.insert(v);
  }
  // Widened before subtracting, because INT_MAX - INT_MIN does not fit in an int.
  const long long span = static_cast<long long>(c.b) - c.a;
  // Wide ranges are skipped: 100000 draws cannot touch all 2000000 values of the Wide case.
  if (span <= 100) {
    EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value comes up";
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRange,
                         ::testing::Values(IntCase{"SingleValue", 0, 1}, IntCase{"Die", 0, 6},
                                           IntCase{"AroundZero", -3, 3}, IntCase{"Negative", -10, -7},
                                           IntCase{"Offset", 1000, 1013}, IntCase{"Wide", -1000000, 1000000},
                                           IntCase{"Full", INT_MIN, INT_MAX}),
                         [](const auto& p) { return std::string(p.param.name); });

class EmptyIntRange : public ::testing::TestWithParam<IntCase> {};

// Reversed int bounds are not swapped as the float ones are: Range(5, 1) gives 5 each time.
TEST_P(EmptyIntRange, ReturnsTheLowerBound) {
  Random random(3);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(random.Range(GetParam().a, GetParam().b), GetParam().a);
}

INSTANTIATE_TEST_SUITE_P(Ranges, EmptyIntRange,
                         ::testing::Values(IntCase{"Equal", 5, 5}, IntCase{"Reversed", 5, 1},
                                           IntCase{"ReversedNegative", -1, -10}, IntCase{"Extremes", INT_MAX, INT_MIN}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Random, IntDrawsAreEvenlySpread) {
  Random random(99);
  std::vector<int> counts(6, 0);
  for (int i = 0; i < 60000; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 6))];
  // 10000 of each value are expected with a standard deviation of about 91, so the 500 allowed
  // either way is more than five deviations.
  for (int n : counts) {
    EXPECT_GT(n, 9500);
    EXPECT_LT(n, 10500);
  }
}

struct FloatCase {
  const char* name;
  float a;
  float b;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class FloatRange : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatRange, StaysInsideBothEnds) {
  const FloatCase& c = GetParam();
  // Sorts the bounds for the checks, since the Reversed case passes 5 before 1 and still has to
  // draw between 1 and 5.
  const float lo = std::fmin(c.a, c.b);
  const float hi = std::fmax(c.a, c.b);
  Random random(7);
  // Each starts at the opposite end, so the first draw replaces both.
  float least = hi;
  float most = lo;
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Range(c.a, c.b);
    // The span from -FLT_MAX to FLT_MAX overflows a float, so a plain a + t * (b - a) in floats
    // would give infinity here.
    ASSERT_TRUE(std::isfinite(v)) << v;
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    least = std::fmin(least, v);
    most = std::fmax(most, v);
  }
  // The draws reach close to both ends.
  const double width = static_cast<double>(hi) - lo;
  // Within a thousandth of the width, so for 0 to 1 the least draw must be at most 0.001. The
  // width is a double because the widest case does not fit in a float.
  EXPECT_LE(least - static_cast<double>(lo), width * 1e-3);
  EXPECT_LE(static_cast<double>(hi) - most, width * 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatRange,
                         ::testing::Values(FloatCase{"Unit", 0.0f, 1.0f}, FloatCase{"AroundZero", -2.5f, 2.5f},
                                           FloatCase{"Inexact", 0.1f, 0.7f}, FloatCase{"Reversed", 5.0f, 1.0f},
                                           FloatCase{"Huge", 1e30f, 3e38f},
                                           FloatCase{"WholeFloatLine", -FLT_MAX, FLT_MAX}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Random, EmptyFloatRangeIsItsOnlyValue) {
  Random random(5);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(random.Range(2.25f, 2.25f), 2.25f);
}

TEST(Random, ValueIsInTheUnitInterval) {
  Random random(11);
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

// Takes 600 values in three kinds, so a difference in any kind shows. It moves the caller's source
// on, and a second call continues from there.
std::vector<double> Draws(Random& random) {
  std::vector<double> out;
  for (int i = 0; i < 200; ++i) {
    out.push_back(random.Range(0, 1000));
    out.push_back(random.Range(-1.0f, 1.0f));
    // Shifting 64 bits right by 11 leaves 53, as many as a double holds exactly, so no difference
    // is lost to rounding.
    out.push_back(static_cast<double>(random.NextBits() >> 11));
  }
  return out;
}

TEST(Random, SameSeedRepeatsTheSameDraws) {
  Random a(42);
  Random b(42);
  const std::vector<double> first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  // By now a has made 600 draws; seeding must take it back to the start.
  a.Seed(42);
  EXPECT_EQ(a.SeedValue(), 42u);
  EXPECT_EQ(first, Draws(a)) << "reseeding starts over";
  Random c(43);
  EXPECT_NE(first, Draws(c));
}

TEST(Random, RuntimeSourceIsSeededFromItsConfig) {
  engine::RuntimeConfig config;
  config.seed = 1234;
  engine::Runtime rt(config);
  Random expected(1234);
  EXPECT_EQ(Draws(rt.GetRandom()), Draws(expected));
}

// What only shows draws from a source of its own, also from the seed: any
// number of its draws leaves the game's source where it was.
TEST(Random, TheRuntimesSourceOfWhatOnlyShowsIsSeededFromItsConfigAndDrawsApart) {
  for (const std::uint64_t seed : {1ull, 1234ull}) {
    engine::RuntimeConfig config;
    config.seed = seed;
    std::vector<double> look;
    {
      engine::Runtime rt(config);
      // Drawn before the game's source is touched, so if the two shared state the comparison below
      // would fail.
      look = Draws(rt.GetLookRandom());
      Random expected(seed);
      EXPECT_EQ(Draws(rt.GetRandom()), Draws(expected)) << "the game's source moved";
    }
    engine::Runtime again(config);
    EXPECT_EQ(Draws(again.GetLookRandom()), look) << "the same seed drew otherwise";
    Random game(seed);
    // Both start from the same seed, yet the sequences must differ, or what is shown would mirror
    // the game's draws.
    EXPECT_NE(look, Draws(game)) << "the two sources draw alike";
  }
}

}  // namespace
